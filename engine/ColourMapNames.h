#pragma once

#include <array>

namespace cv::ravo
{
    /** The colour maps in index order; the index is the "colourMap" choice index. */
    static constexpr std::array<const char*, 46> colourMapNames {
        "gray",
        "cubehelix",
        "viridis",
        "plasma",
        "inferno",
        "magma",
        "cividis",
        "rocket",
        "mako",
        "turbo",
        "amber",
        "amethyst",
        "apple",
        "arctic",
        "bubblegum",
        "chroma",
        "cosmic",
        "dusk",
        "eclipse",
        "ember",
        "emerald",
        "fall",
        "flamingo",
        "freeze",
        "gem",
        "ghostlight",
        "gothic",
        "horizon",
        "jungle",
        "lavender",
        "lilac",
        "neon",
        "nuclear",
        "ocean",
        "pepper",
        "rainforest",
        "sapphire",
        "savanna",
        "sepia",
        "sunburst",
        "swamp",
        "torch",
        "toxic",
        "tree",
        "tropical",
        "voltage"
    };
} // namespace cv::ravo
