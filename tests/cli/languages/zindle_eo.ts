<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A tiny catalogue in a language the launcher does not ship, for the tests of how a catalogue
     is chosen and loaded (tests/cli/tst_languages.cpp): a few texts of the window and of the
     terminal, in their real contexts, and a plural. -->
<TS version="2.1" language="eo" sourcelanguage="en">
<context>
    <name>LanguageTest</name>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n dosiero</numerusform>
            <numerusform>%n dosieroj</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Play</source>
        <translation>Ludi</translation>
    </message>
    <message>
        <source>Downloads the game and the Godot engine once, %1. Nothing to type.</source>
        <translation>Elŝutas la ludon kaj la motoron Godot unufoje, %1.</translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>no command given</source>
        <translation>neniu komando donita</translation>
    </message>
    <message>
        <source>%1 (see zindle --help)</source>
        <translation>%1 (vidu ĉe zindle --help)</translation>
    </message>
</context>
</TS>
