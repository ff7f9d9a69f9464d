@echo off
setlocal EnableExtensions DisableDelayedExpansion
rem Runs Vantrimoleks-check.exe --summary in this folder, also on a network
rem share: pushd gives a share's folder (\\server\share\...) a drive letter
rem for the run, where a command window opened by hand would start in the
rem Windows folder, and popd removes it. Delayed expansion is off, so that a
rem "!" in the folder's name stays as it is. The check is named with ".\",
rem which cmd finds also where NoDefaultCurrentDirectoryInExePath is set.
rem
rem The report, with the figures of each output column and their coverage
rem map, stays on the screen until a key is pressed; the check's exit status
rem (0 clean, 1 warnings, 2 errors) is this script's. The script's own
rem arguments go on to the check: --blocks or --ascii chooses the map's
rem characters. setlocal with its arguments has set the error level to 0; a
rem failed pushd sets it, and leaves cmd in a folder without this script.
pushd "%~dp0"
if errorlevel 1 goto no_folder
if not exist ".\%~nx0" goto no_folder
".\Vantrimoleks-check.exe" --summary %*
set "status=%errorlevel%"
echo.
pause
popd
exit /b %status%

:no_folder
echo Vantrimoleks-summary.cmd cannot work in its folder "%~dp0": no drive letter was free for it, or the folder is gone.
pause
exit /b 1
