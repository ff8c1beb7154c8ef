# `cmake --install` lays out the program directory under lib/k740-tool (the program with its
# resource sets and definition files beside it, as the program looks for them), a command in
# bin that links to it, and the desktop entry, the MIME type of project files and the icon.
include(GNUInstallDirs)
set(K740_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/k740-tool)

install(TARGETS k740-tool RUNTIME DESTINATION ${K740_PROGRAM_DIR})
install(FILES ${CMAKE_BINARY_DIR}/ResDll.rcc ${CMAKE_BINARY_DIR}/ResDll-en.rcc ${CMAKE_BINARY_DIR}/ResDll-zh.rcc
        DESTINATION ${K740_PROGRAM_DIR})
file(GLOB k740_data_files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
install(FILES ${k740_data_files} DESTINATION ${K740_PROGRAM_DIR})
# The program finds its directory through the link's target.
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK \"../${K740_PROGRAM_DIR}/k740-tool\" \"\${bin}/k740-tool\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/k740-tool\")
")

set(desktop ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${desktop}/k740-tool.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/k740-tool.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/resources/bitmaps/128.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME k740-tool.png)
