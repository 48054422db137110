#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class CalculatorPanel;
class MainWindow;
class VideoFileIntakeView;

// The ways a video file comes into the calculator: a drop on the main window, the program's
// arguments, and the length section's context menu. What was read shows in the status line
// in place of the lock hint until the lock changes or another file comes.

// Makes the calculator's intake of video files with its widgets and joins it to the window: drops
// go to the intake, its words to the status line; `lockHint` is the status text it gives back
// when what a file told no longer holds. The panels must be in the window.
std::unique_ptr<VideoFileIntakeView> joinVideoFiles(MainWindow& window, CalculatorPanel& calculator,
                                                    const QString& lockHint);

// The program's arguments that name files (commandLine(), once Qt has taken its own): every
// argument after the program's name; a first "--" ends the options.
QList<QByteArray> fileArguments(const QList<QByteArray>& arguments);
