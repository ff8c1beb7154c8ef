<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CExportFormatDlg</name>
    <message>
        <source>Export/Import Format</source>
        <translation>导出/导入格式</translation>
    </message>
    <message>
        <source>Excel Format</source>
        <translation>Excel格式</translation>
    </message>
    <message>
        <source>CSV Format</source>
        <translation>CSV格式</translation>
    </message>
</context>
</TS>
