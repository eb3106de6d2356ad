// tarvo-lista-pdf: the printed item list of a model as a PDF file, for whoever
// has no printer and for reviewers.
//
//   tarvo-lista-pdf PARAMETER_FILE OUT.pdf
//   tarvo-lista-pdf --estados PARAMETER_FILE OUT.pdf   (tarvo-util estados)
//
// Starts up as the program does from the same parameter file (its IDIOMA and
// MODELO, the configuration file and both databases, no window), but only
// reading: a missing parameter file is not made, FicheroObtenido is left as
// it is and nothing is backed up. It reads the
// items of the model and prints them through the same list printing and
// print service the correspondence window uses, to the PDF file instead of a
// printer. Needs no display: without one Qt draws off screen.
//
// The PDF is written to a temporary file beside OUT.pdf and renamed onto it
// only once complete, so a failure never leaves a partial file. Boxes go to
// standard error; Qt's own notes are not printed. Messages, help and usage are
// in the run's language (the locale's before the parameter file is read). Exit status 0 when the
// file was written, 1 otherwise (with the reason on standard error); the usage on a wrong call.
#pragma once

namespace tarvo {

int EjecutarListaPdf(int argc, char** argv);

}  // namespace tarvo
