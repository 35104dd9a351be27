# Window layer tests: one GUI executable, headless (offscreen), with its own main.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
file(GLOB PLATFORM_UI_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
file(GLOB PROGRAM_SKIN_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/*/Skins.cpp)
zq_add_test(platform_ui_tests SOURCES ${PLATFORM_UI_TESTS} ${PROGRAM_SKIN_TABLES}
            LIBS platform_ui Qt6::Widgets Qt6::Test GUI)
# The sample dialog's picture lands here.
target_compile_definitions(platform_ui_tests PRIVATE
  ZQ_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
