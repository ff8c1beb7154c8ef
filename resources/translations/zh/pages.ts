<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CParamGroupDlg</name>
    <message>
        <source>Transmit Group</source>
        <translation>整组写入</translation>
    </message>
    <message>
        <source>Small Keyboard</source>
        <translation>小键盘</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CPage0300</name>
    <message>
        <source>0: normally open contact</source>
        <translation>0:常开接点</translation>
    </message>
    <message>
        <source>1: normally closed contact</source>
        <translation>1:常闭接点</translation>
    </message>
</context>
<context>
    <name>CSmallKeyboardDlg</name>
    <message>
        <source>Small Keyboard&apos;</source>
        <translation>小键盘</translation>
    </message>
</context>
</TS>
