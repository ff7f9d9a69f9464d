@echo off
rem Runs Vantrimoleks-check.exe and then Vantrimoleks.exe in this folder, also
rem on a network share: pushd gives a share's folder (\\server\share\...) a
rem drive letter for the run, where cd would fall back to the Windows folder,
rem and popd removes it. When the check warns or finds an error, the run waits
rem for ENTER, so that the report can be read first; closing the window stops
rem it. When the run ends with a failure report (exit status 217), the window
rem stays open until a key is pressed; every other end of the run waits for
rem ENTER itself.
pushd "%~dp0"
Vantrimoleks-check.exe
if not errorlevel 1 goto run
echo.
set /p "answer=Press ENTER to run Vantrimoleks anyway, or close this window to stop it. "
:run
echo.
Vantrimoleks.exe
if errorlevel 217 pause
popd
