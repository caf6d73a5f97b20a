# The colour picker list and the colour scheme dialog, built into quarnel_widgets.
target_sources(quarnel_widgets PRIVATE
    "${PROJECT_SOURCE_DIR}/colors/ColorCombo.cpp" "${PROJECT_SOURCE_DIR}/colors/ColorCombo.h"
    "${PROJECT_SOURCE_DIR}/colors/ColorItemDelegate.cpp"
    "${PROJECT_SOURCE_DIR}/colors/ColorItemDelegate.h"
    "${PROJECT_SOURCE_DIR}/colors/ColorsDlg.cpp" "${PROJECT_SOURCE_DIR}/colors/ColorsDlg.h"
    "${PROJECT_SOURCE_DIR}/res/ColorsDlg.ui"
)
