<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CMonitorControlDlg</name>
    <message>
        <source>Monitor Control</source>
        <translation>监视控制</translation>
    </message>
    <message>
        <source>Station Num:</source>
        <translation>站号:</translation>
    </message>
    <message>
        <source>Run Command</source>
        <translation>运行命令</translation>
    </message>
    <message>
        <source>RUN</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>FWD</source>
        <translation>正转</translation>
    </message>
    <message>
        <source>REV</source>
        <translation>反转</translation>
    </message>
    <message>
        <source>Abnormal</source>
        <translation>异常</translation>
    </message>
    <message>
        <source>Fault Reset</source>
        <translation>故障复位</translation>
    </message>
    <message>
        <source>Frequency Setting:</source>
        <translation>频率设定:</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设定</translation>
    </message>
    <message>
        <source>Show Status</source>
        <translation>显示状态</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>曲线</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CMonitorStatusDlg</name>
    <message>
        <source>Monitor Status</source>
        <translation>监视状态</translation>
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
        <source>Show Control</source>
        <translation>显示控制</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CStatusPageDlg</name>
    <message>
        <source>Station Num:</source>
        <translation>站号:</translation>
    </message>
</context>
<context>
    <name>CTerminalPageDlg</name>
    <message>
        <source>Station Num:</source>
        <translation>站号:</translation>
    </message>
</context>
<context>
    <name>CKeyPadDlg</name>
    <message>
        <source>KeyPad</source>
        <translation>键盘</translation>
    </message>
    <message>
        <source>Station Num:</source>
        <translation>站号:</translation>
    </message>
    <message>
        <source>Run command from the link</source>
        <translation>运行命令来自通讯</translation>
    </message>
    <message>
        <source>Frequency command from the link</source>
        <translation>频率命令来自通讯</translation>
    </message>
    <message>
        <source>LED display:</source>
        <translation>LED 显示:</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>频率:</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
