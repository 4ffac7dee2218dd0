// The window system's objects behind the components in the browser: the page's elements. The
// shared headers name them only through these aliases, so that the program compiles unchanged
// against either backend.
#pragma once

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
