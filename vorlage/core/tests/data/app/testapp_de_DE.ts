<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>VL_FILENAME</name>
    <message>
        <source>Hello</source>
        <translation>Hallo aus der Anwendung</translation>
    </message>
    <message>
        <source>Only in the application</source>
        <translation>Nur in der Anwendung</translation>
    </message>
</context>
</TS>
