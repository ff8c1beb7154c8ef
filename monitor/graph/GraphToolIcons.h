#pragma once
// The pictures of the graph watch's toolbar buttons, 20 x 20 pixels, drawn by the program.
#include <QIcon>

enum class GraphTool { Start, Pause, Save, Set, DimTime, Export, Import };

QIcon GraphToolIcon(GraphTool tool);
