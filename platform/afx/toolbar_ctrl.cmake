# The framework's toolbar control wrapper.
target_sources(platform_afx PRIVATE ${CMAKE_CURRENT_LIST_DIR}/toolbar_ctrl.cpp)
