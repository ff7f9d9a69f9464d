@echo off
rem Runs Vantrimoleks.exe in this folder, also on a network share: pushd
rem gives a share's folder (\\server\share\...) a drive letter for the run,
rem where cd would fall back to the Windows folder, and popd removes it.
rem When the run ends with a failure report (exit status 217), the window
rem stays open until a key is pressed, so that the report can be read;
rem every other end waits for ENTER itself.
pushd "%~dp0"
Vantrimoleks.exe
if errorlevel 217 pause
popd
