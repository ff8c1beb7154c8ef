<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CConnectDlg</name>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口:</translation>
    </message>
    <message>
        <source>TCPIP:</source>
        <translation>TCPIP:</translation>
    </message>
    <message>
        <source>ZB07...</source>
        <translation>ZB07...</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>波特率</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>数据位</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>校验</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶校验</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇校验</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无校验</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>停止位</translation>
    </message>
    <message>
        <source>Station Num:</source>
        <translation>站号:</translation>
    </message>
    <message>
        <source>Numbers and ranges, for example 1,3,5-12</source>
        <translation>站号或范围，例如 1,3,5-12</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CReadStationDlg</name>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Station Num:</source>
        <translation>站号:</translation>
    </message>
</context>
<context>
    <name>CStationSelectDlg</name>
    <message>
        <source>Station Select</source>
        <translation>站号选择</translation>
    </message>
    <message>
        <source>Station Num:</source>
        <translation>站号:</translation>
    </message>
</context>
<context>
    <name>CPasswordSetDlg</name>
    <message>
        <source>Password Set</source>
        <translation>设置密码</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>重复:</translation>
    </message>
</context>
<context>
    <name>CPasswordChangeDlg</name>
    <message>
        <source>Change Password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Old:</source>
        <translation>旧密码:</translation>
    </message>
    <message>
        <source>New:</source>
        <translation>新密码:</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>重复:</translation>
    </message>
</context>
<context>
    <name>CPasswordInputDlg</name>
    <message>
        <source>Password Input</source>
        <translation>输入密码</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
</context>
<context>
    <name>CCommParamDlg</name>
    <message>
        <source>Communication Parameters</source>
        <translation>通讯参数</translation>
    </message>
    <message>
        <source>Station Num:</source>
        <translation>站号:</translation>
    </message>
    <message>
        <source>Baud rate:</source>
        <translation>波特率:</translation>
    </message>
    <message>
        <source>Stop bits:</source>
        <translation>停止位:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>校验:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无校验</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶校验</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇校验</translation>
    </message>
</context>
<context>
    <name>CUnwrittenMotorParamDlg</name>
    <message>
        <source>Motor parameters not written</source>
        <translation>未写入的电机参数</translation>
    </message>
</context>
<context>
    <name>CModelSelectDlg</name>
    <message>
        <source>Model Select</source>
        <translation>机型选择</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>频率:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>机型:</translation>
    </message>
</context>
<context>
    <name>CParamSelectDlg</name>
    <message>
        <source>Parameter Select</source>
        <translation>参数选择</translation>
    </message>
    <message>
        <source>Simplified Parameters</source>
        <translation>简易参数</translation>
    </message>
    <message>
        <source>Complete Parameters</source>
        <translation>完整参数</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
</context>
</TS>
