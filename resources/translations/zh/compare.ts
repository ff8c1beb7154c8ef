<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CCompareSelDlg</name>
    <message>
        <source>Parameter Compare Select</source>
        <translation>参数比较选择</translation>
    </message>
    <message>
        <source>Compare Content Select</source>
        <translation>比较内容选择</translation>
    </message>
    <message>
        <source>Compare Default with Set Value</source>
        <translation>出厂值和编辑值比较</translation>
    </message>
    <message>
        <source>Compare Default with Read Value</source>
        <translation>出厂值和读取值比较</translation>
    </message>
    <message>
        <source>Compare Set Value with Read Value</source>
        <translation>编辑值和读取值比较</translation>
    </message>
</context>
<context>
    <name>CCompareDlg</name>
    <message>
        <source>Compare</source>
        <translation>比较</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
