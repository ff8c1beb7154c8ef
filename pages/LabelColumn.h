#pragma once
// The name column of a page: the row labels stand between the code buttons and the value
// controls, and every name must show whole beside its value.
#include <vector>

class CRowLabel;
class QWidget;

// Makes the labels as wide as the column up to the value controls. A name wider than that moves
// every control right of the labels over by as much, and the page widens when they then reach
// past its edge.
void FitLabelColumn(QWidget& page, const std::vector<CRowLabel*>& labels);
