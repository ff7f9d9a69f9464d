@echo off
setlocal EnableExtensions DisableDelayedExpansion
rem Runs Vantrimoleks-check.exe and then Vantrimoleks.exe in this folder, also
rem on a network share: pushd gives a share's folder (\\server\share\...) a
rem drive letter for the run, where cd would fall back to the Windows folder,
rem and popd removes it. Delayed expansion is off, so that a "!" in the
rem folder's name stays as it is. The programs are named with ".\", which
rem cmd finds also where NoDefaultCurrentDirectoryInExePath is set.
rem
rem The first start, with no Vantrimoleks.ini yet, runs the program at once:
rem it writes the example control file. Later, when the check warns or finds
rem an error (any status but 0, also a crash's negative one), the run waits
rem for a choice, so that the report can be read first: ENTER runs the
rem program, N and then ENTER stops (set /p cannot tell the end of input,
rem as from the NUL device, from ENTER: the program then runs and its own
rem wait ends at once); any other answer asks again. Each choice ends here
rem below, at popd, which takes the drive letter of a share away again: stop
rem with N, not by closing the window, which leaves that letter taken until
rem the user logs off. When the program ends with any status but 0 (a
rem failure report: 217, or a crash), the window stays open until a key is
rem pressed; every other end of the run waits for ENTER itself.
rem The script ends with the status of the program it ran last, kept before
rem the wait for a key and popd: the program's (0, 217, a crash's), or the
rem check's (1 or 2) when the user stops with N, so that a calling script
rem can tell a failure from a success.
rem setlocal with its arguments has set the error level to 0; a failed pushd
rem sets it, and leaves cmd in a folder without this script.
pushd "%~dp0"
if errorlevel 1 goto no_folder
if not exist ".\%~nx0" goto no_folder
if not exist ".\Vantrimoleks.ini" goto run
".\Vantrimoleks-check.exe"
set "status=%errorlevel%"
if not "%status%"=="0" goto choose
goto run

:choose
echo.
set "answer="
set /p "answer=Press ENTER to run Vantrimoleks anyway, or N and then ENTER to stop. "
if not defined answer goto run
rem Quotes are taken out of the answer, so that the comparison stays one
rem quoted word whatever was typed (& and the like included).
if /i "%answer:"=%"=="N" goto end
goto choose

:run
echo.
".\Vantrimoleks.exe"
set "status=%errorlevel%"
if not "%status%"=="0" goto keep_open
goto end

:keep_open
pause

:end
popd
exit /b %status%

:no_folder
echo Vantrimoleks.cmd cannot work in its folder "%~dp0": no drive letter was free for it, or the folder is gone.
pause
exit /b 1
