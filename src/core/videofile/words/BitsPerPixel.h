#pragma once

#include "core/videofile/reader/VideoFileFacts.h"

#include <QList>
#include <QLocale>
#include <QString>

// What a video bitrate leaves for each pixel of each frame, the figure encoders are compared by.
//
// The pixels counted are the coded ones (the stream's width × height): they are what the encoder
// spends its bits on. A sample aspect ratio other than 1:1 only stretches them on the screen (a
// DVD's 720×576 shows as 1024×576) and adds no pixel to encode, so it does not enter the figure;
// the size it is shown at is told beside it.

// Bits per pixel: bit/s ÷ (width × height × frames per second); 0 for a bitrate below zero, or a
// picture without size or rate.
double bitsPerPixel(double videoBitsPerSecond, int width, int height, double framesPerSecond);

// "0.108 bits per pixel at 1920×1080, 23.976 fps", "… at 720×576 (shown as 1024×576), 25 fps";
// for pictures of several sizes or rates the ranges: "0.046–0.104 bits per pixel at
// 1280×720–1920×1080, 23.976–25 fps". The rate is the average where the file states it, else the
// nominal. Videos that state no size or rate are left out; empty where none is left.
QString bitsPerPixelText(double videoBitsPerSecond, const QList<VideoStreamFacts>& videos,
                         const QLocale& locale);
