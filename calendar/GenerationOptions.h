#pragma once

namespace quarnel {

// The user's choices for one run, with the dialog's defaults. Flags are 0 or 1 and every
// reader tests them for non-zero; months are 0 (January) to 11.
struct CGenerationOptions {
    int m_showDayOfWeek = 1;
    int m_firstDayOfWeek = 1;  // 0 Sunday, 1 Monday
    int m_language = 1;        // 0 English, anything else French
    int m_fromMonth = 11;
    int m_toMonth = 0;
    int m_fromYear = 1998;
    int m_toYear = 2000;
    int m_oneFilePerMonth = 1;
    int m_addLinks = 1;
};

}  // namespace quarnel
