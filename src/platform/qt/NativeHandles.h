// The window system's objects behind the components on the desktop: Qt's. The shared headers name
// them only through these aliases, so that the program compiles unchanged against either backend.
#pragma once

class QWidget;
class QAction;
class QMenu;
class QMenuBar;
class QMainWindow;
class QLabel;
class QComboBox;
class QTimer;
class QApplication;
using TNativeWidget = QWidget;
using TNativeAction = QAction;
using TNativeMenu = QMenu;
using TNativeMenuBar = QMenuBar;
using TNativeMainWindow = QMainWindow;
using TNativeLabel = QLabel;
using TNativeChoice = QComboBox;
using TNativeTimer = QTimer;
using TNativeApplication = QApplication;
