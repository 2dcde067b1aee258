; The Windows installer: the program folder, a Start-menu shortcut that starts the program in its folder (where
; its picture lies), and an uninstaller registered with Add or Remove Programs; for all users of the machine
; (under Program Files, with administrator rights) or for the user alone (under the user's own programs folder,
; without them), chosen on a page or by /AllUsers or /CurrentUser.
; windows/installer/CMakeLists.txt builds it and passes BUILD_NSH, the file that names the version, the
; product, the program's window class, the texts, the files of the program folder and where the installer goes.
; Copyright the Orvandel authors; MIT licence (LICENSE).

Unicode true
; 64-bit like the program; the 32-bit stub would ask for a 32-bit Windows layer it does not need.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "${BUILD_NSH}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${FOLDER_NAME}"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT_NAME}.lnk"
; Exit codes beside NSIS's own (0 done, 1 cancelled by the user): the program was running, or an earlier
; installation stands in the way: one for all users that needs an administrator, or one whose uninstaller
; failed.
!define EXIT_PROGRAM_RUNNING 3
!define EXIT_NEEDS_ADMINISTRATOR 4
!define EXIT_EARLIER_NOT_REMOVED 5

; Administrators are asked for their rights and may choose; everyone else installs for themselves. An update
; goes where the installation of the chosen scope went.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${FOLDER_NAME}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
; The uninstaller takes its scope from where it stands (un.onInit).
!define MULTIUSER_NOUNINSTALL
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

Name "${PRODUCT_NAME}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT_NAME} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The uninstaller speaks the language chosen at installation, kept beside the entry of the scope.
!define MUI_LANGDLL_REGISTRY_ROOT SHCTX
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "Installer Language"

; An interactive uninstaller checks that it can go on once the kept language speaks (un.onInit).
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.CheckCanUninstall

!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartNow)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram

!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_RESERVEFILE_LANGDLL

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
; The texts and the version record in one of the two languages.
!macro LanguageTexts LANGUAGE ID
    LangString StartNow ${ID} "${StartNow_${LANGUAGE}}"
    LangString ProgramRunning ${ID} "${ProgramRunning_${LANGUAGE}}"
    LangString NeedsAdministrator ${ID} "${NeedsAdministrator_${LANGUAGE}}"
    LangString EarlierNotRemoved ${ID} "${EarlierNotRemoved_${LANGUAGE}}"
    VIAddVersionKey /LANG=${ID} "ProductName" "${PRODUCT_NAME}"
    VIAddVersionKey /LANG=${ID} "ProductVersion" "${VERSION}"
    VIAddVersionKey /LANG=${ID} "FileVersion" "${VERSION}"
    VIAddVersionKey /LANG=${ID} "FileDescription" "${SetupDescription_${LANGUAGE}}"
    VIAddVersionKey /LANG=${ID} "CompanyName" "${PUBLISHER}"
    VIAddVersionKey /LANG=${ID} "LegalCopyright" "Copyright ${PUBLISHER}"
!macroend
!insertmacro LanguageTexts Japanese ${LANG_JAPANESE}
!insertmacro LanguageTexts English ${LANG_ENGLISH}

; While the program runs its files cannot be replaced or removed: the user closes it and retries, or gives up
; before anything has changed. A silent run gives up at once.
!macro WaitForProgramClosed PREFIX
Function ${PREFIX}WaitForProgramClosed
    retry:
    FindWindow $0 "${APPLICATION_CLASS}"
    StrCmp $0 0 closed
    SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    IfSilent stop
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" IDRETRY retry
    SetErrorLevel 1
    stop:
    Quit
    closed:
FunctionEnd
!macroend
!insertmacro WaitForProgramClosed ""
!insertmacro WaitForProgramClosed "un."

; Stops with a message box and an exit code.
!macro Refuse TEXT CODE
    MessageBox MB_OK|MB_ICONSTOP "${TEXT}" /SD IDOK
    SetErrorLevel ${CODE}
    Quit
!macroend

Function .onInit
    ; A folder given with /D= stands; without it, the folder of the scope's installation or its default.
    StrCpy $R9 $INSTDIR
    !insertmacro MULTIUSER_INIT
    ${If} $R9 != ""
        StrCpy $INSTDIR $R9
    ${EndIf}
    !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Section
    Call WaitForProgramClosed
    Call RemoveEarlierInstallations
    !insertmacro RemoveFormerFiles
    !insertmacro InstallProgramFiles
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    ; A shortcut starts its program in the output folder current at its creation.
    SetOutPath "$INSTDIR"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}"
    Call RegisterUninstaller
SectionEnd

; There is only ever one installation: one of the other scope, or of this scope in another folder, goes
; first, through its own uninstaller. One of this scope in this folder is simply installed over.
Function RemoveEarlierInstallations
    ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 != ""
    ${AndIfNot} "$MultiUser.InstallMode$R0" == "CurrentUser$INSTDIR"
        Call RemoveInstallation
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 != ""
    ${AndIfNot} "$MultiUser.InstallMode$R0" == "AllUsers$INSTDIR"
        ${If} $MultiUser.Privileges != "Admin"
            !insertmacro Refuse "$(NeedsAdministrator)" ${EXIT_NEEDS_ADMINISTRATOR}
        ${EndIf}
        Call RemoveInstallation
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${EndIf}
FunctionEnd

; Runs the uninstaller of the installation in $R0 in place, so that it is waited for, then removes what an
; uninstaller cannot remove while it runs: itself and its folder.
Function RemoveInstallation
    IfFileExists "$R0\${UNINSTALLER}" 0 gone
    ClearErrors
    ExecWait '"$R0\${UNINSTALLER}" /S _?=$R0' $0
    ${If} ${Errors}
    ${OrIf} $0 != 0
        !insertmacro Refuse "$(EarlierNotRemoved)" ${EXIT_EARLIER_NOT_REMOVED}
    ${EndIf}
    Delete "$R0\${UNINSTALLER}"
    RMDir "$R0"
    gone:
FunctionEnd

Function RegisterUninstaller
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
    ; The language page saves the choice only when it is shown; a silent installation saves it here.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "${MUI_LANGDLL_REGISTRY_VALUENAME}" $LANGUAGE
FunctionEnd

; Through Explorer, the user's own shell, so that the program does not inherit an administrator's elevated
; rights from the installer; through the shortcut, so that it starts in its folder.
Function StartProgram
    Exec '"$WINDIR\explorer.exe" "${SHORTCUT}"'
FunctionEnd

; An installation for the user alone is the one the user's entry names; any other is for all users and needs
; an administrator.
Function un.onInit
    Call un.IsUsersOwn
    ${If} $0 == 1
        SetShellVarContext current
    ${Else}
        SetShellVarContext all
    ${EndIf}
    !insertmacro MUI_UNGETLANGUAGE
    ; The language chosen here takes effect only once this function has returned, so a box shown here would
    ; speak the system's language: an interactive run checks just before its first page. A silent run shows
    ; no box and checks at once.
    ${If} ${Silent}
        Call un.CheckCanUninstall
    ${EndIf}
FunctionEnd

; $0 is 1 if this is the installation for the user alone, else 0.
Function un.IsUsersOwn
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        StrCpy $0 1
    ${Else}
        StrCpy $0 0
    ${EndIf}
FunctionEnd

Function un.CheckCanUninstall
    Call un.IsUsersOwn
    UserInfo::GetAccountType
    Pop $1
    ${If} $0 == 0
    ${AndIf} $1 != "Admin"
        !insertmacro Refuse "$(NeedsAdministrator)" ${EXIT_NEEDS_ADMINISTRATOR}
    ${EndIf}
    Call un.WaitForProgramClosed
FunctionEnd

; Only what the installer put there goes: the folder stays if the user has added files to it, and the
; user's own sounds under the application data folder are never touched.
Section Uninstall
    Delete "${SHORTCUT}"
    !insertmacro UninstallProgramFiles
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
