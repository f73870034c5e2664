// The head of a monochrome \pict\wbitmap0 picture group, or of a
// \pict\pngblip one.
#pragma once
#include <ostream>

// Bytes per bitmap row for `width` pixels: rows are whole 16-bit words.
int BytesPerRow(int width);

// Writes "{\pict\wbitmap0..." up to and including the line feed that ends
// the header, for a width x height picture shown at 300 dots per inch.
// Returns the bytes per row.
int WriteImageHeader(std::ostream& rtf, int width, int height);

// Writes "{\pict\pngblip..." up to and including the line feed that ends the
// header: the same size, goal size and scale as the bitmap's.
void WritePngHeader(std::ostream& rtf, int width, int height);
