<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CConnectDlg</name>
    <message>
        <source>Search IP</source>
        <translation>搜索IP</translation>
    </message>
</context>
<context>
    <name>CSetIpDlg</name>
    <message>
        <source>Set IP</source>
        <translation>设置IP</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>IP地址:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称:</translation>
    </message>
</context>
<context>
    <name>CAssignIpDlg</name>
    <message>
        <source>Assign IP</source>
        <translation>分配IP</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>IP地址:</translation>
    </message>
    <message>
        <source>MAC address:</source>
        <translation>MAC地址:</translation>
    </message>
    <message>
        <source>For example 00-1a-2b-3c-4d-5e</source>
        <translation>例如 00-1a-2b-3c-4d-5e</translation>
    </message>
</context>
</TS>
