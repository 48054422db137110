#pragma once

#include "core/encoder/Container.h"

// The muxers' coefficients as bench/container_overhead.py measured them (ContainerTable.cpp).
// For MPEG-TS and M2TS the packetisation itself is computed (ContainerModel.cpp); the table
// holds what it leaves.
struct ContainerCoefficients {
    double fixedBytes;      // headers, index, cues; raised to cover every measured file
    double perVideoFrame;   // block headers, sample tables, index entries
    double perAudioPacket;  // the same for each audio or subtitle packet
    double perSecond;       // clusters, cues; for MPEG-TS the tables (PAT, PMT, SDT) and PCR
    int videoPesExtra;      // MPEG-TS: bytes a video frame brings into its PES besides its own
    int audioPesExtra;      // MPEG-TS: the same for an audio frame (the ADTS header of AAC)
};

const ContainerCoefficients& containerCoefficients(Container container);
