@echo off
rem Runs Vantrimoleks-check.exe and then Vantrimoleks.exe in this folder. When
rem the check warns or finds an error, the run waits for ENTER, so that the
rem report can be read first; closing the window stops it. When the run ends
rem with a failure report (exit status 217), the window stays open until a
rem key is pressed; every other end of the run waits for ENTER itself.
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
