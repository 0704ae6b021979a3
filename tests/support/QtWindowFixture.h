// The main window's fixture for the suites of the Qt side alone, with the
// widgets behind the toolkit's classes at hand.
#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>

#include "WindowFixture.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/QtBridge.h"
