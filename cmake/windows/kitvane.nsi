; The Windows installer, made by scripts/package with Debian's NSIS:
;   makensis -DVERSION=<version> -DSTAGE=<folder of the files to install> -DICON=<kitvane.ico>
;            -DOUTFILE=<setup.exe> kitvane.nsi
;
; It installs for the current user without administrator rights (%LOCALAPPDATA%\Programs\Kitvane) unless
; told /AllUsers (Program Files, asking Windows for administrator rights when it lacks them); /S installs
; silently, /D=<folder> (last on the command line) picks the folder. It adds Start menu entries for
; Kitvane and its guide and an entry in Apps & features. Installing again, or a newer version, replaces
; the installed one in place: the previous version's uninstaller removes it first. The uninstaller removes
; what the installer put in place; the user's settings stay unless its check box asks to remove them.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define APP Kitvane
!define PUBLISHER "The Kitvane developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kitvane"
!define SETTINGS_KEY "Software\Kitvane\kitvane"
!define UNINSTALLER uninstall.exe

Name "${APP}"
OutFile "${OUTFILE}"
BrandingText "${APP} ${VERSION}"
; Windows takes exactly four numbers here: 1 is 1.0.0.0, 1.01 is 1.01.0.0, 1.2.3 is 1.2.3.0.
!searchparse /noerrors "${VERSION}.0.0.0" "" VERSION_1 "." VERSION_2 "." VERSION_3 "." VERSION_4 "."
VIProductVersion "${VERSION_1}.${VERSION_2}.${VERSION_3}.${VERSION_4}"
VIAddVersionKey ProductName "${APP}"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey CompanyName "${PUBLISHER}"
VIAddVersionKey LegalCopyright "Copyright 2026 ${PUBLISHER}. MIT licence."
VIAddVersionKey FileDescription "${APP} Setup"
VIAddVersionKey FileVersion "${VERSION}"

; Per user by default, without asking for administrator rights; /AllUsers and /CurrentUser on the
; command line. A previous install's folder, kept in its Apps & features entry, is used again.
!define MULTIUSER_EXECUTIONLEVEL Standard
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME InstallLocation
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_MUI
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\kitvane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Kitvane"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE English

; The files the installer puts in place and the uninstaller removes, one list for both.
!macro KitvaneFiles Action
  !insertmacro ${Action} kitvane.exe
  !insertmacro ${Action} kitvane-cli.exe
  !insertmacro ${Action} drum.xpm
  !insertmacro ${Action} drumloop.xpm
  !insertmacro ${Action} keygroup.xpm
  !insertmacro ${Action} keyloop.xpm
  !insertmacro ${Action} guide.html
  !insertmacro ${Action} LICENSE.txt
  !insertmacro ${Action} THIRD-PARTY.txt
!macroend
!macro InstallFile Name
  File "${STAGE}/${Name}"
!macroend
!macro RemoveFile Name
  Delete "$INSTDIR\${Name}"
!macroend

!macro StartMenuEntries Action
  !insertmacro ${Action} "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\kitvane.exe"
  !insertmacro ${Action} "$SMPROGRAMS\${APP} Guide.lnk" "$INSTDIR\guide.html"
!macroend
!macro AddShortcut Link Target
  CreateShortcut "${Link}" "${Target}"
!macroend
!macro RemoveShortcut Link Target
  Delete "${Link}"
!macroend

; Waits until neither program runs from the folder.
!macro WaitForKitvaneToClose Prefix Folder
  Push "${Folder}\kitvane.exe"
  Call ${Prefix}WaitUntilClosed
  Push "${Folder}\kitvane-cli.exe"
  Call ${Prefix}WaitUntilClosed
!macroend

; Functions that the installer and the uninstaller both call, defined once for each (NSIS keeps the
; uninstaller's functions apart, named un.*).
!macro SharedFunctions Prefix
  ; /AllUsers without administrator rights: starts the program on the stack (this one) again through
  ; Windows' elevation prompt, and ends this one. /Elevated marks the second start, so that a refused
  ; prompt can't loop.
  Function ${Prefix}ElevateForAllUsers
    Exch $R2
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 /AllUsers $R1
    ${IfNot} ${Errors}
      ClearErrors
      ${GetOptions} $R0 /Elevated $R1
      ${If} ${Errors}
        UserInfo::GetAccountType
        Pop $R1
        ${If} $R1 != Admin
          StrCpy $R0 "$R0 /Elevated"
          ${If} $INSTDIR != ""
            StrCpy $R0 "$R0 /D=$INSTDIR"
          ${EndIf}
          ExecShell runas $R2 $R0
          Quit
        ${EndIf}
      ${EndIf}
    ${EndIf}
    Pop $R2
  FunctionEnd

  ; Waits until the program on the stack no longer runs: a running program can't be replaced or removed,
  ; so the user is asked to close it. Cancel (and a silent run) ends the installer or the uninstaller,
  ; with exit status 2, before it changes anything.
  Function ${Prefix}WaitUntilClosed
    Exch $R0
    ${Do}
      ${IfNot} ${FileExists} $R0
        ${Break}
      ${EndIf}
      ClearErrors
      FileOpen $R1 $R0 a
      ${IfNot} ${Errors}
        FileClose $R1
        ${Break}
      ${EndIf}
      ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Kitvane is running ($R0). Close its window, or the console that runs it, then press Retry." /SD IDCANCEL IDCANCEL`
        SetErrorLevel 2
        Quit
      ${EndIf}
    ${Loop}
    Pop $R0
  FunctionEnd
!macroend
!insertmacro SharedFunctions ""
!insertmacro SharedFunctions un.

Function .onInit
  SetRegView 64
  ; MultiUser sets the folder from the install mode; /D= on the command line comes first.
  StrCpy $R9 $INSTDIR
  Push $EXEPATH
  Call ElevateForAllUsers
  !insertmacro MULTIUSER_INIT
  ${If} $R9 != ""
    StrCpy $INSTDIR $R9
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
  Push "$INSTDIR\${UNINSTALLER}"
  Call un.ElevateForAllUsers
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section Install
  ; A previous install (of this mode) is removed first by its own uninstaller, which knows its files,
  ; so nothing of it is left behind and Apps & features keeps one entry. Its settings stay.
  ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" InstallLocation
  ${If} $R0 != ""
  ${AndIf} ${FileExists} "$R0\${UNINSTALLER}"
    !insertmacro WaitForKitvaneToClose "" $R0
    ExecWait '"$R0\${UNINSTALLER}" /S /$MultiUser.InstallMode _?=$R0'
    Delete "$R0\${UNINSTALLER}"
    RMDir $R0
  ${EndIf}
  !insertmacro WaitForKitvaneToClose "" $INSTDIR

  SetOutPath $INSTDIR
  !insertmacro KitvaneFiles InstallFile
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  !insertmacro StartMenuEntries AddShortcut

  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayName "${APP}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\kitvane.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" InstallLocation $INSTDIR
  WriteRegStr SHCTX "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoRepair 1
  ${GetSize} $INSTDIR "/S=0K" $R0 $R1 $R2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" EstimatedSize $R0
SectionEnd

Section -un.Kitvane
  !insertmacro WaitForKitvaneToClose un. $INSTDIR
  !insertmacro KitvaneFiles RemoveFile
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir $INSTDIR
  !insertmacro StartMenuEntries RemoveShortcut
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; Unticked unless the user ticks it, so a silent uninstall keeps the settings.
Section /o "un.Remove my Kitvane settings" RemoveSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Kitvane"
SectionEnd
