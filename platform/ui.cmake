# platform_ui: windows, dialogs, standard controls, messages and timers (win/), drawing (gdi/)
# and resources with the skin painter (res/), over Qt Widgets. Public headers include no Qt
# header; the Qt side lives in the sources and in the private/ headers.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
file(GLOB PLATFORM_UI_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/win/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gdi/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/res/*.cpp)
add_library(platform_ui STATIC ${PLATFORM_UI_SOURCES})
target_link_libraries(platform_ui PUBLIC platform_sys PRIVATE Qt6::Widgets)
# X11 windows take the screen's default colormap (win/ScreenColormap.cpp).
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(platform_ui PRIVATE PkgConfig::XCB)
