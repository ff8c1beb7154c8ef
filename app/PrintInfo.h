#pragma once
// What one print job or preview carries from its preparation to its pages.
struct CPrintInfo {
    int m_nCurPage = 1;
    int m_nMaxPage = 1;
    bool m_bPreview = false;
};
