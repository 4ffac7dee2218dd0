// The window system's objects behind the components, which only the platform's sources see: Qt's
// on the desktop, the page's elements in the browser. The interface headers name them only
// through these aliases, so that the program compiles unchanged against either.
#pragma once

#ifdef __EMSCRIPTEN__
class TWebElement;
class TWebTimer;
class TWebSession;
using TNativeWidget = TWebElement;
using TNativeAction = TWebElement;
using TNativeMenu = TWebElement;
using TNativeMenuBar = TWebElement;
using TNativeMainWindow = TWebElement;
using TNativeLabel = TWebElement;
using TNativeChoice = TWebElement;
using TNativeTimer = TWebTimer;
using TNativeApplication = TWebSession;
#else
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
#endif
