; The Windows installer: makensis -DVERSION=... -DSOURCE=<deployed folder> -DFILES=<file list> -DOUTFILE=...
; (scripts/windows.sh). The programs, the digit files, the language files and the fonts go under
; Program Files; a Start-menu entry; project files open in the designer; an uninstaller that removes
; exactly what was installed. /S installs (and uninstalls) silently.

; A 64-bit installer for 64-bit programs (it needs no 32-bit layer of Windows, nor of Wine).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define APPNAME "Screen designer for Tarvolt RU"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tarvolt-designer"
!define PROGID "TarvoltDesigner.Project"
!define PROGID_JSON "TarvoltDesigner.ProjectJson"

Name "${APPNAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tarvolt Designer"
InstallDirRegKey HKLM "${UNINSTKEY}" "InstallLocation"
BrandingText "${APPNAME} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${APPNAME}"
VIAddVersionKey /LANG=0 "FileDescription" "${APPNAME} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "Tarvolt RU"
VIAddVersionKey /LANG=0 "LegalCopyright" "Tarvolt RU designer developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarvolt-designer.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

Section "Install"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\tarvolt-designer.exe" "" "$INSTDIR\tarvolt-designer.exe" 0

  ; A project file opens in the designer, with its icon.
  WriteRegStr HKLM "Software\Classes\.lcd" "" "${PROGID}"
  WriteRegStr HKLM "Software\Classes\.lcd\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "Tarvolt RU screen project"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\tarvolt-designer.exe,0"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\tarvolt-designer.exe" "%1"'
  ; The text form is JSON, which other programs own: the designer is offered under "Open with",
  ; and does not take the file type over.
  WriteRegStr HKLM "Software\Classes\${PROGID_JSON}" "" "Tarvolt RU screen project as text"
  WriteRegStr HKLM "Software\Classes\${PROGID_JSON}\DefaultIcon" "" "$INSTDIR\tarvolt-designer.exe,0"
  WriteRegStr HKLM "Software\Classes\${PROGID_JSON}\shell\open\command" "" '"$INSTDIR\tarvolt-designer.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\.json\OpenWithProgids" "${PROGID_JSON}" ""
  WriteRegStr HKLM "Software\Classes\Applications\tarvolt-designer.exe\SupportedTypes" ".lcd" ""
  WriteRegStr HKLM "Software\Classes\Applications\tarvolt-designer.exe\SupportedTypes" ".json" ""
  WriteRegStr HKLM "Software\Classes\Applications\tarvolt-designer.exe\shell\open\command" "" '"$INSTDIR\tarvolt-designer.exe" "%1"'
  ; SHCNE_ASSOCCHANGED: Explorer shows the new icons at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "Tarvolt RU"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\tarvolt-designer.exe,0"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  ; Only the files the installer put there: whatever else the user keeps in the folder stays.
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${APPNAME}.lnk"
  ReadRegStr $0 HKLM "Software\Classes\.lcd" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue HKLM "Software\Classes\.lcd" ""
  ${EndIf}
  DeleteRegValue HKLM "Software\Classes\.lcd\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKLM "Software\Classes\.lcd\OpenWithProgids"
  DeleteRegKey /ifempty HKLM "Software\Classes\.lcd"
  DeleteRegValue HKLM "Software\Classes\.json\OpenWithProgids" "${PROGID_JSON}"
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  DeleteRegKey HKLM "Software\Classes\${PROGID_JSON}"
  DeleteRegKey HKLM "Software\Classes\Applications\tarvolt-designer.exe"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
