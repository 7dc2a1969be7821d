<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A tiny catalogue in a language the launcher does not ship, for the tests of how a catalogue
     is chosen and loaded (tests/cli/tst_languages.cpp). -->
<TS version="2.1" language="eo" sourcelanguage="en">
<context>
    <name>LanguageTest</name>
    <message>
        <source>Play</source>
        <translation>Ludi</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n dosiero</numerusform>
            <numerusform>%n dosieroj</numerusform>
        </translation>
    </message>
</context>
</TS>
