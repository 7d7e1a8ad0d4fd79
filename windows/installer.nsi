; The Windows installer: both programs for all users in Program Files,
; their Start menu entries, the task file type with the player as its
; handler and "Изменить" opening the editor, and an uninstaller that
; removes exactly what was installed. /S installs silently, /D=FOLDER
; (last on the line, no quotes) chooses the folder.
;
; Made by ./package.sh --windows, which defines:
;   VERSION  the programs' version
;   STAGE    the folder "cmake --install" filled
;   ICONS    the folder of the Windows icons
;   FILES    an include file listing every installed file and folder
;   OUTFILE  the installer to write
; A 64-bit installer, as the programs are: it runs where they run.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Ломпар"
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lompar"
!define TYPE "Lompar.Task"
!define PLAYER_ENTRY "Ломпар — выполнение задания"
!define EDITOR_ENTRY "Ломпар — составление заданий"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Lompar"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICONS}/taskplayer.ico"
!define MUI_UNICON "${ICONS}/taskplayer.ico"
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "Ломпар работает только в 64-разрядных Windows 10 и 11." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Ломпар"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortCut "$SMPROGRAMS\${PLAYER_ENTRY}.lnk" "$INSTDIR\taskplayer.exe" "" "$INSTDIR\taskplayer.exe" 0
    CreateShortCut "$SMPROGRAMS\${EDITOR_ENTRY}.lnk" "$INSTDIR\taskeditor.exe" "" "$INSTDIR\taskeditor.exe" 0

    ; The task file type: the player opens it, "Изменить" opens the editor.
    WriteRegStr HKLM "Software\Classes\.zdn" "" "${TYPE}"
    WriteRegStr HKLM "Software\Classes\${TYPE}" "" "Файл задания Ломпара"
    WriteRegStr HKLM "Software\Classes\${TYPE}\DefaultIcon" "" "$INSTDIR\application-x-lompar-task.ico"
    WriteRegStr HKLM "Software\Classes\${TYPE}\shell" "" "open"
    WriteRegStr HKLM "Software\Classes\${TYPE}\shell\open" "" "Открыть"
    WriteRegStr HKLM "Software\Classes\${TYPE}\shell\open\command" "" '"$INSTDIR\taskplayer.exe" "%1"'
    WriteRegStr HKLM "Software\Classes\${TYPE}\shell\edit" "" "Изменить"
    WriteRegStr HKLM "Software\Classes\${TYPE}\shell\edit\command" "" '"$INSTDIR\taskeditor.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ; "Apps and features": the entry that uninstalls.
    WriteRegStr HKLM "${KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\taskplayer.exe"
    WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there goes: the users' task files, settings
; and journal are elsewhere, and a file someone added to the folder stays.
Section "Uninstall"
    Delete "$SMPROGRAMS\${PLAYER_ENTRY}.lnk"
    Delete "$SMPROGRAMS\${EDITOR_ENTRY}.lnk"
    ReadRegStr $0 HKLM "Software\Classes\.zdn" ""
    ${If} $0 == "${TYPE}"
        DeleteRegKey HKLM "Software\Classes\.zdn"
    ${EndIf}
    DeleteRegKey HKLM "Software\Classes\${TYPE}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    DeleteRegKey HKLM "${KEY}"
    !include "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
