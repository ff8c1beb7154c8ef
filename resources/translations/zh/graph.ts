<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CCurveSetDlg</name>
    <message>
        <source>Parameter Set</source>
        <translation>参数设置</translation>
    </message>
    <message>
        <source>Station Num:</source>
        <translation>站号:</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Yellow Curve</source>
        <translation>黄色曲线</translation>
    </message>
    <message>
        <source>Green Curve</source>
        <translation>绿色曲线</translation>
    </message>
    <message>
        <source>Red Curve</source>
        <translation>红色曲线</translation>
    </message>
    <message>
        <source>Blue Curve</source>
        <translation>蓝色曲线</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小值</translation>
    </message>
</context>
<context>
    <name>CSetTimeDlg</name>
    <message>
        <source>Set Time</source>
        <translation>设置时间</translation>
    </message>
    <message>
        <source>Time Interval:</source>
        <translation>时间间隔:</translation>
    </message>
    <message>
        <source>(*1 Minute)</source>
        <translation>(*1 分钟)</translation>
    </message>
    <message>
        <source>(*1 Second)</source>
        <translation>(*1 秒)</translation>
    </message>
</context>
<context>
    <name>CGraphDlg</name>
    <message>
        <source>Graph</source>
        <translation>曲线监视</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Dim Time...</source>
        <translation>时间跨度...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>导出...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>导入...</translation>
    </message>
</context>
</TS>
