// tarvo-util: the tools for whoever has to answer "why is this box that
// amount?", from a shell and without a display.
//
//   tarvo-util explicar  PARAMETER_FILE ITEM     how the item's amount comes about
//   tarvo-util revisar   PARAMETER_FILE          review the balance file before converting
//   tarvo-util cuenta    PARAMETER_FILE ACCOUNT  the items whose formulas read an account
//   tarvo-util comprobar PARAMETER_FILE          compile every formula of the model
//
// Each starts up as the program does from the parameter file (its IDIOMA and
// MODELO, the configuration file, both databases, the messages, the account
// master), but writes nothing: the start-up runs in its read-only form (no
// FicheroObtenido cleared, no backup of the parameter file, the write
// database opened read-only) and the balance file is read without a backup
// copy. The reports go to standard output in the run's language; boxes of the
// start-up and of the engine go to standard error.
//
// Exit status: 0 when the subcommand did its work and found nothing that
// would change an amount (explicar: the item was explained; revisar: nothing
// found that changes an amount; cuenta: the search ran; comprobar: every
// formula compiles); 1 otherwise, after a wrong call (with the usage), a bad
// argument or a failed start-up. `--help` gives the general usage, and
// `SUBCOMMAND --help [PARAMETER_FILE]` the subcommand's help, in the
// parameter file's IDIOMA (in both languages without one).
#pragma once

namespace tarvo::util {

// The program's start-up (booPrepararAplicacion) runs in its read-only form.
int EjecutarUtil(int argc, char** argv);

}  // namespace tarvo::util
