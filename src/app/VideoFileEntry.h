#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class CalculatorPanel;
class MainWindow;

// The ways a video file comes into the calculator: a drop on the main window, the program's
// arguments, and the length section's context menu. What was read shows in the status line
// in place of the lock hint until the lock changes or another file comes.

// Joins the calculator's file reading to the window; `lockHint` is the status text it gives
// back when what a file told no longer holds.
void joinVideoFiles(MainWindow& window, CalculatorPanel& calculator, const QString& lockHint);

// The files and folders named on the command line, read once the window is up as one set.
void openVideoFiles(CalculatorPanel& calculator, const QList<QByteArray>& fileNames);

// The program's arguments that name files (commandLine(), once Qt has taken its own): every
// argument after the program's name; a first "--" ends the options.
QList<QByteArray> fileArguments(const QList<QByteArray>& arguments);
