# The Windows installation: one folder holding both programs, the Qt and
# MinGW runtime DLLs and the two plugins the dialogs use, and the Lang folder.
# An NSIS installer (administrator rights: velmor.ini lies in the Windows
# directory) and a portable zip of the same folder.

install(TARGETS velmor-variables velmor-vars RUNTIME DESTINATION .)
set(runtime ${VELMOR_MINGW_RUNTIME})
foreach(dll ${VELMOR_QT_DLLS})
    list(APPEND runtime ${VELMOR_QT_BIN_DIR}/${dll}.dll)
endforeach()
install(FILES ${runtime} DESTINATION .)
foreach(plugin ${VELMOR_QT_PLUGINS})
    get_filename_component(kind ${plugin} DIRECTORY)
    install(FILES ${VELMOR_QT_PLUGIN_DIR}/${plugin}.dll DESTINATION ${kind})
endforeach()

install(FILES ${VELMOR_QT_TRANSLATIONS} DESTINATION translations)

file(GLOB lang_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/lang/VelmorMsg*.txt)
install(FILES ${lang_files} DESTINATION Lang)

# For the portable zip: an example to copy into the Windows directory.
set(VELMOR_INSTALL_ROOT "C:\\Program Files\\Velmor Variables")
set(VELMOR_VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_CURRENT_LIST_DIR}/velmor.ini.in ${CMAKE_CURRENT_BINARY_DIR}/velmor.ini.example
               @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/velmor.ini.example DESTINATION .)

set(CPACK_PACKAGE_NAME velmor-variables)
set(CPACK_PACKAGE_VENDOR Velmor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Settings editor of the Velmor reinforced-concrete add-on")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Velmor Variables")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Velmor Variables")
set(CPACK_PACKAGE_EXECUTABLES velmor-variables "Velmor Variables")
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_STRIP_FILES TRUE)
# Signs the programs once stripped, before they are packed (a certificate
# in VELMOR_SIGN_PKCS12, else skipped).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/tools/windows/sign-staged.cmake)
set(CPACK_SYSTEM_NAME win64)

set(CPACK_NSIS_DISPLAY_NAME "Velmor Variables")
set(CPACK_NSIS_PACKAGE_NAME "Velmor Variables")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_INSTALLED_ICON_NAME velmor-variables.exe)
# A 64-bit installer, so that it writes to the 64-bit Program Files and
# Windows directory without redirection.
# FileFunc for the /NOPATH switch.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\n!include FileFunc.nsh")
# A first installation gets installation settings naming this folder and a
# variables folder shared by the seat's users; an existing velmor.ini is
# never touched, and uninstalling leaves it and the users' settings alone.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  IfFileExists "$WINDIR\velmor.ini" velmor_ini_done
    SetShellVarContext all
    CreateDirectory "$APPDATA\Velmor\Variables"
    WriteINIStr "$WINDIR\velmor.ini" "Chemins" "Velmor" "$INSTDIR"
    WriteINIStr "$WINDIR\velmor.ini" "Chemins" "Variables" "$APPDATA\Velmor\Variables"
    WriteINIStr "$WINDIR\velmor.ini" "Users" "actuel" "Default"
    WriteINIStr "$WINDIR\velmor.ini" "VVelmor" "No_version_velmor" "@PROJECT_VERSION@"
    WriteINIStr "$WINDIR\velmor.ini" "VVelmor" "No_version_acad" "2024"
  velmor_ini_done:

  ; velmor-vars at the console: the installation folder joins the system Path
  ; once, unless /NOPATH is given. Our own lines rather than CPack's
  ; MODIFY_PATH, which asks on a page a silent install never shows and has no
  ; switch. A folder already on Path is left alone and not marked as ours,
  ; so that uninstalling takes away only what installing added.
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/NOPATH" $R1
  IfErrors 0 velmor_path_done
    ReadRegStr $R0 HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path"
    Push ";$R0;"
    Push ";$INSTDIR;"
    Call StrStr
    Pop $R1
    StrCmp $R1 "" 0 velmor_path_done
    StrCmp $R0 "" 0 +3
      StrCpy $R0 "$INSTDIR"
      Goto velmor_path_write
    StrCpy $R1 $R0 1 -1
    ; A Path already ending in ";" keeps its ending after the entry, so that
    ; uninstalling gives back exactly the old value.
    StrCmp $R1 ";" 0 +3
      StrCpy $R0 "$R0$INSTDIR;"
      Goto velmor_path_write
    StrCpy $R0 "$R0;$INSTDIR"
  velmor_path_write:
    WriteRegExpandStr HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path" $R0
    WriteRegDWORD SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmor Variables" "VelmorOnPath" 1
    SendMessage ${HWND_BROADCAST} ${WM_WININICHANGE} 0 "STR:Environment" /TIMEOUT=5000
  velmor_path_done:
]=])
# Uninstalling takes away the one Path entry installing added (the first
# ";$INSTDIR;" within ";Path;"), the rest of Path as it was.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  ReadRegDWORD $R0 SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmor Variables" "VelmorOnPath"
  StrCmp $R0 1 0 velmor_unpath_done
    ReadRegStr $R0 HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path"
    StrCpy $R0 ";$R0;"
    Push $R0
    Push ";$INSTDIR;"
    Call un.StrStr
    Pop $R1
    StrCmp $R1 "" velmor_unpath_done
    StrLen $R2 $R0
    StrLen $R3 $R1
    IntOp $R2 $R2 - $R3
    StrCpy $R0 $R0 $R2
    StrLen $R3 "$INSTDIR"
    IntOp $R3 $R3 + 1
    StrCpy $R1 $R1 "" $R3
    ; Drop the two separators added above, and nothing else.
    StrCpy $R0 "$R0$R1" "" 1
    StrCpy $R0 $R0 -1
    WriteRegExpandStr HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path" $R0
    SendMessage ${HWND_BROADCAST} ${WM_WININICHANGE} 0 "STR:Environment" /TIMEOUT=5000
  velmor_unpath_done:
]=])
string(REPLACE "@PROJECT_VERSION@" "${PROJECT_VERSION}" CPACK_NSIS_EXTRA_INSTALL_COMMANDS
       "${CPACK_NSIS_EXTRA_INSTALL_COMMANDS}")
# The install commands hold quotes and backslashes that must reach NSIS as
# written.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
include(${CMAKE_CURRENT_LIST_DIR}/msi.cmake)
