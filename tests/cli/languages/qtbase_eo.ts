<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Stands for Qt's own catalogue of a language (tests/cli/tst_languages.cpp). -->
<TS version="2.1" language="eo" sourcelanguage="en">
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Cancel</source>
        <translation>Nuligi</translation>
    </message>
</context>
</TS>
