@echo off
rem Runs Vantrimoleks.exe in this folder. When the run ends with a failure
rem report (exit status 217), the window stays open until a key is pressed,
rem so that the report can be read; every other end waits for ENTER itself.
cd /d "%~dp0"
Vantrimoleks.exe
if errorlevel 217 pause
