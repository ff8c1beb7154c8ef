#pragma once
// The voltage class whose ranges the parameter pages apply: the class of the project's model,
// except that the small models 1102, 1105, 1202 and 1207 are low-voltage drives (class 100) as
// their project values are, although the fit of a project and a drive counts them class 400.

// 100 or 400 for a model code.
int PageVoltageClass(int modelCode);
// The page voltage class of the open project's model, taken afresh.
int ProjectVoltageClass();
