/*
 * Checks the reading and writing of profile files against real files in a temporary directory,
 * comparing the bytes on disk as well as the values returned. The first tests cover look-ups and
 * the text a write produces; the later ones cover refusals, failures, reads under a lock and the
 * rewrite in place. Most bodies follow one path: put known bytes in a file, make one call, then
 * compare the whole file. System failures are injected by a SistemaDePrueba object that is alive
 * while the write runs, and FalloAlEscribir turns each outcome of a write into a string that can
 * be compared.
 */
#include "config/Perfil.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "config/FicheroAtomico.h"
#include "core/Aplicacion.h"
#include "core/Fallo.h"
#include "testing/Pruebas.h"
#include "testing/PruebasFallo.h"
#include "testing/SistemaDePrueba.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using pruebas::Existe;
using pruebas::LeerFichero;
using namespace std::string_literals;

// Counts the entries directly inside `dir`, folders included. The tests use it after a write to
// show that no temporary file stays beside the profile: with p.ini alone in the directory the
// answer must be 1.
long Ficheros(const std::string& dir) {
  long n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

// The fault a write raises, or a description of what happened instead.
std::string FalloAlEscribir(const std::string& fichero, std::string_view seccion,
                            std::string_view clave, std::string_view valor) {
  // Set from inside the lambda, because FalloDe reports the fault and not what the call returned.
  // It is looked at only when nothing was raised.
  bool escrito = false;
  const auto f =
      pruebas::FalloDe([&] { escrito = EscribirPerfil(fichero, seccion, clave, valor); });
  // Gives three distinguishable results: "61 No queda espacio en el disco" for a fault, "escrito"
  // for true, and "no escrito" for false, which is how a missing directory is told apart from a
  // failed write.
  if (f.lanzado) return std::to_string(f.numero) + " " + f.descripcion;
  return escrito ? "escrito" : "no escrito";
}

// One text with the awkward forms side by side: a key before any header, a quote without its pair,
// repeated keys and sections, a comment after blanks, the three line ends, and a last line without
// a break. A change here must be matched in the table of expected values below.
const char kFichero[] =
    "; comentario=x\r\n"
    "suelta=antes de toda seccion\r\n"
    "[Datos]\r\n"
    "  Clave = valor con blancos  \r\n"
    "comillas=\"a b\"\r\n"
    "simples=' c '\r\n"
    "coja=\"abc\r\n"
    "mezcla=\"abc'\r\n"
    "vacia=\r\n"
    "vacias=\"\"\r\n"
    "comentada=a ;b\r\n"
    "sinigual\r\n"
    "doble=primera\r\n"
    "DOBLE=segunda\r\n"
    "  ;oculta=1\r\n"
    "igualdad=a=b\r\n"
    "[ datos ]\r\n"
    "otra=de la segunda\r\n"
    "[Lf]\n"
    "k=lf\n"
    "[Cr]\r"
    "k=cr\r"
    "[Ultima]\r\n"
    "k=sin salto";

TEST(Perfil, ReadsAsTheProfileFilesOfTheCallersExpect) {
  pruebas::DirectorioTemporal dir;
  const std::string fichero = dir / "p.ini";
  pruebas::EscribirFichero(fichero, kFichero);
  struct Caso {
    const char* seccion;
    const char* clave;
    const char* esperado;
  };
  // Names to look up are trimmed and matched without case, as those in the file are. Only the
  // first "=" splits a line, so "igualdad=a=b" gives "a=b"; a lone quote stays, so "coja" gives
  // "\"abc". The marker "<defecto>" occurs nowhere in the file, so it tells a missing key from
  // "vacia", which is present and gives "".
  const Caso casos[] = {
      {"Datos", "Clave", "valor con blancos"},
      {"DATOS", "clave", "valor con blancos"},
      {" Datos ", " Clave ", "valor con blancos"},
      {"Datos", "comillas", "a b"},
      {"Datos", "simples", " c "},
      {"Datos", "coja", "\"abc"},
      {"Datos", "mezcla", "\"abc'"},
      {"Datos", "vacia", ""},  // present with the empty value: not the default
      {"Datos", "vacias", ""},
      {"Datos", "comentada", "a ;b"},
      {"Datos", "sinigual", "<defecto>"},
      {"Datos", "doble", "primera"},
      {"Datos", "oculta", "<defecto>"},
      {"Datos", "igualdad", "a=b"},
      {"Datos", "otra", "<defecto>"},  // in the second [datos], which does not count
      {"Datos", "suelta", "<defecto>"},
      {"Datos", "k", "<defecto>"},
      {"Lf", "k", "lf"},
      {"Cr", "k", "cr"},
      {"Ultima", "k", "sin salto"},
      {"Nada", "k", "<defecto>"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(LeerPerfil(fichero, c.seccion, c.clave, "<defecto>"), c.esperado)
        << "[" << c.seccion << "] " << c.clave;
  }
  // A missing file and a directory both give the default, without a fault.
  EXPECT_EQ(LeerPerfil(dir / "falta.ini", "Datos", "Clave", "<defecto>"), "<defecto>");
  EXPECT_EQ(LeerPerfil(dir.ruta(), "Datos", "Clave", "<defecto>"), "<defecto>");
}

TEST(Perfil, ValuesAndDefaultsAreCutTo255Characters) {
  pruebas::DirectorioTemporal dir;
  std::string largo(300, 'v');
  // Index 254 is the 255th character, the last one to be kept. The mark catches a cut one place
  // off: 254 characters would lack the "u", and 256 would end in a "v" after it.
  largo[254] = 'u';
  pruebas::EscribirFichero(dir / "p.ini", "[S]\r\nk=" + largo + "\r\n");
  EXPECT_EQ(LeerPerfil(dir / "p.ini", "S", "k", ""), largo.substr(0, 255));
  // Key "x" is not in the file, so this result comes from the default, which is cut in the same
  // way.
  EXPECT_EQ(LeerPerfil(dir / "p.ini", "S", "x", largo), largo.substr(0, 255));
}

TEST(Perfil, AWriteToAMissingFileCreatesExactlySectionAndKey) {
  pruebas::DirectorioTemporal dir;
  // An empty value still writes the key with its "=", so that a later read finds it present and
  // does not fall back to the default.
  ASSERT_TRUE(EscribirPerfil(dir / "p.ini", "PARAMETROS", "FicheroObtenido", ""));
  EXPECT_EQ(LeerFichero(dir / "p.ini"), "[PARAMETROS]\r\nFicheroObtenido=\r\n");
  // A new file has no old permissions to keep, so it takes those ModoNuevoFichero gives.
  EXPECT_EQ(fs::status(dir / "p.ini").permissions(), fs::perms(ModoNuevoFichero()));
}

TEST(Perfil, AWriteChangesOnlyWhatItMust) {
  struct Caso {
    const char* nombre;
    std::string antes;
    const char* seccion;
    const char* clave;
    std::string despues;
  };
  // Each case writes the value "v". A replacement runs from just after the "=" to the line end, so
  // "  K = viejo  " becomes "  K =v" and the old blanks and quotes go with the value. A new key
  // goes after the last key of its section, before a blank line that follows; in a section with no
  // keys it goes right after the header, hence before ";k=1". Texts with a NUL inside need the `s`
  // suffix, since a plain literal would end at that NUL.
  const Caso casos[] = {
      {"replaces in place", "[S]\r\nk=viejo\r\nz=1\r\n", "S", "k", "[S]\r\nk=v\r\nz=1\r\n"},
      {"keeps the name and line end", "[S]\n  K = viejo  \n", "s", "k", "[S]\n  K =v\n"},
      {"replaces a quoted value", "[S]\r\nk=\"a b\"\r\n", "S", "k", "[S]\r\nk=v\r\n"},
      {"adds after the last key of its section", "[S]\r\na=1\r\n\r\n[T]\r\nb=2\r\n", "S", "k",
       "[S]\r\na=1\r\nk=v\r\n\r\n[T]\r\nb=2\r\n"},
      {"adds to a section without keys", "[S]\r\n[T]\r\n", "S", "k", "[S]\r\nk=v\r\n[T]\r\n"},
      {"breaks a last line without break", "[S]\r\na=1", "S", "k", "[S]\r\na=1\r\nk=v\r\n"},
      {"breaks a last header without break", "[S]", "S", "k", "[S]\r\nk=v\r\n"},
      {"appends a section", "[T]\r\nb=2\r\n", "S", "k", "[T]\r\nb=2\r\n[S]\r\nk=v\r\n"},
      {"appends after a break", "[T]\nb=2", "S", "k", "[T]\nb=2\r\n[S]\r\nk=v\r\n"},
      {"fills an empty file", "", "S", "k", "[S]\r\nk=v\r\n"},
      {"first of two keys", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "[S]\r\nk=v\r\nK=2\r\n"},
      {"first of two sections", "[S]\r\na=1\r\n[s]\r\nk=2\r\n", "S", "k",
       "[S]\r\na=1\r\nk=v\r\n[s]\r\nk=2\r\n"},
      {"keeps comments and odd bytes", "; c\r\n\x01\xff\0z\r\n[S]\r\nk=1"s, "S", "k",
       "; c\r\n\x01\xff\0z\r\n[S]\r\nk=v"s},
      {"skips a commented key", "[S]\r\n;k=1\r\n", "S", "k", "[S]\r\nk=v\r\n;k=1\r\n"},
      {"reads CR line ends", "[S]\rk=1\ra=2\r", "S", "k", "[S]\rk=v\ra=2\r"},
      {"adds after CR line ends", "[S]\ra=1\r", "S", "k", "[S]\ra=1\rk=v\r\n"},
  };
  for (const auto& c : casos) {
    // A fresh directory for each case keeps the count of one file below meaningful.
    pruebas::DirectorioTemporal dir;
    pruebas::EscribirFichero(dir / "p.ini", c.antes);
    ASSERT_TRUE(EscribirPerfil(dir / "p.ini", c.seccion, c.clave, "v")) << c.nombre;
    EXPECT_EQ(LeerFichero(dir / "p.ini"), c.despues) << c.nombre;
    // Reading back with the same names checks that the reader finds the very key the writer chose,
    // which matters where a key or section appears twice.
    EXPECT_EQ(LeerPerfil(dir / "p.ini", c.seccion, c.clave, "<defecto>"), "v") << c.nombre;
    EXPECT_EQ(Ficheros(dir.ruta()), 1) << c.nombre;
  }
}

TEST(Perfil, AWriteKeepsTheFilesPermissions) {
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", "[S]\r\nk=1\r\n");
  // The write goes through a new file that takes the old one's place, so these permissions survive
  // only if they are carried over to it.
  fs::permissions(dir / "p.ini", fs::perms(0640));
  ASSERT_TRUE(EscribirPerfil(dir / "p.ini", "S", "k", "2"));
  EXPECT_EQ(fs::status(dir / "p.ini").permissions(), fs::perms(0640));
}

TEST(Perfil, FailedWritesWriteNothing) {
  pruebas::DirectorioTemporal dir;
  fs::create_directory(dir / "carpeta");
  pruebas::EscribirFichero(dir / "p.ini", "[S]\r\nk=1\r\n");
  // Neither path has a directory to hold the file: "no" does not exist, and in the next call p.ini
  // is a regular file used as a folder. Both return false and raise nothing.
  EXPECT_EQ(FalloAlEscribir(dir / "no/p.ini", "S", "k", "v"), "no escrito");
  EXPECT_EQ(FalloAlEscribir(dir / "p.ini/q.ini", "S", "k", "v"), "no escrito");
  // Here the parent directory exists but the name itself is a directory, so the write raises a
  // fault instead of returning false.
  EXPECT_EQ(FalloAlEscribir(dir / "carpeta", "S", "k", "v"),
            "75 Error de acceso a la ruta o el archivo: es un directorio");
  // A line break would add keys or sections of its own.
  EXPECT_EQ(FalloAlEscribir(dir / "p.ini", "S", "k", "x\r\nIDIOMA=E"),
            "5 Llamada a procedimiento o argumento no válidos");
  // Written as it stands, this name would close the header early and open a second section, "[T]".
  EXPECT_EQ(FalloAlEscribir(dir / "p.ini", "S]\n[T", "k", "v"),
            "5 Llamada a procedimiento o argumento no válidos");
  EXPECT_FALSE(Existe(dir / "no"));
  EXPECT_TRUE(fs::is_empty(dir / "carpeta"));
  EXPECT_EQ(LeerFichero(dir / "p.ini"), "[S]\r\nk=1\r\n");
  // The two entries are "carpeta" and "p.ini": no refused write left a file behind.
  EXPECT_EQ(Ficheros(dir.ruta()), 2);
}

// A write the guards refuse says why in the run's language, naming the file.
TEST(Perfil, ARefusedWriteSaysWhyInTheRunsLanguage) {
  pruebas::DirectorioTemporal dir;
  const std::string utf16 = dir / "u.ini", tuberia = dir / "t.ini", enlace = dir / "e.ini",
                    p = dir / "p.ini";
  // The bytes are the mark FF FE and then "[S]" in two-byte units, low byte first. The `s` suffix
  // keeps the NUL bytes, which would otherwise end the text after "[".
  pruebas::EscribirFichero(utf16, "\xFF\xFE[\0S\0]\0"s);
  pruebas::EscribirFichero(p, "[S]\r\nk=1\r\n");
  ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
  // The link's target lies in a folder that does not exist, so following the link reaches no file.
  fs::create_symlink(dir / "nada/x.ini", enlace);
  struct Caso {
    std::string fichero;
    std::string valor;
    std::string cas;
    std::string eus;
  };
  // Three of the cases are refused for what the path leads to. The one on `p` is refused for the
  // value: the file is a good profile, but with 64 NUL bytes in it the new text would be taken for
  // UTF-16, and the next read would treat the file as absent.
  const Caso casos[] = {
      {utf16, "v",
       "75 El fichero '" + utf16 +
           "' está en UTF-16: no se escribe, para no mezclar codificaciones",
       "75 '" + utf16 +
           "' fitxategia UTF-16 kodetzean dago: ez da idazten, kodeketak ez nahasteko"},
      {p, std::string(64, '\0'),
       "75 '" + p + "': se leería como UTF-16: no se escribe, para no mezclar codificaciones",
       "75 '" + p + "': UTF-16 gisa irakurriko litzateke: ez da idazten, kodeketak ez nahasteko"},
      {tuberia, "v",
       "75 '" + tuberia +
           "' no es un fichero regular sino una tubería: no se escribe ni se reemplaza",
       "75 '" + tuberia +
           "' ez da fitxategi arrunta, baizik eta hodi bat: ez da idazten eta ez da ordezkatzen"},
      {enlace, "v",
       "75 '" + enlace + "' es un enlace simbólico que no lleva a ningún fichero ('" +
           (dir / "nada/x.ini") + "'): no se escribe",
       "75 '" + enlace + "' ez doa inongo fitxategitara esteka sinboliko hau ('" +
           (dir / "nada/x.ini") + "'): ez da idazten"},
  };
  for (const Caso& c : casos) {
    // The language is fixed before the write because the fault's text is made when it is raised.
    // Running the same refusal twice also shows that the first attempt changed nothing that would
    // let the second through.
    FijarIdiomaAplicacion(Idioma::Castellano);
    EXPECT_EQ(FalloAlEscribir(c.fichero, "S", "k", c.valor), c.cas);
    FijarIdiomaAplicacion(Idioma::Euskera);
    EXPECT_EQ(FalloAlEscribir(c.fichero, "S", "k", c.valor), c.eus);
  }
  // The language is state of the whole process; leaving it in Basque would change the messages
  // later tests compare.
  FijarIdiomaAplicacion(std::nullopt);
  EXPECT_EQ(LeerFichero(p), "[S]\r\nk=1\r\n");
  EXPECT_EQ(LeerFichero(utf16), "\xFF\xFE[\0S\0]\0"s);
}

TEST(Perfil, AFileThatCannotBeReadIsNotOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", "[S]\r\nk=1\r\n");
  fs::permissions(dir / "p.ini", fs::perms::none);
  EXPECT_EQ(LeerPerfil(dir / "p.ini", "S", "k", "<defecto>"), "<defecto>");
  // The old text cannot be read, so there is nothing to build the new text from. Taking the file
  // as absent, as a read does, would replace its contents with a single key.
  EXPECT_EQ(FalloAlEscribir(dir / "p.ini", "S", "k", "v"), "70 Permiso denegado");
  // Gives the owner reading back, so that the check below can open the file.
  fs::permissions(dir / "p.ini", fs::perms::owner_read);
  EXPECT_EQ(LeerFichero(dir / "p.ini"), "[S]\r\nk=1\r\n");
}

TEST(Perfil, AReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", "[S]\r\nk=1\r\n");
  fs::permissions(dir / "p.ini", fs::perms::owner_read);
  // Replacing a file by a rename needs permission on the directory, not on the file, so the system
  // alone would let this through. The fault expected here depends on the write heeding the file's
  // own permissions.
  EXPECT_EQ(FalloAlEscribir(dir / "p.ini", "S", "k", "v"), "70 Permiso denegado");
  EXPECT_EQ(FalloAlEscribir(dir / "p.ini", "S", "k", "1"), "escrito");  // nothing to change
  EXPECT_EQ(LeerFichero(dir / "p.ini"), "[S]\r\nk=1\r\n");
  EXPECT_EQ(fs::status(dir / "p.ini").permissions(), fs::perms::owner_read);
}

TEST(Perfil, AWriteThatFailsHalfWayLeavesTheOriginalWhole) {
  pruebas::DirectorioTemporal dir;
  const std::string original = "[PARAMETROS]\r\nIDIOMA=C\r\nFicheroObtenido=/tmp/viejo\r\n";
  pruebas::EscribirFichero(dir / "p.ini", original);
  std::string resultado;
  {
    // The block ends the simulated failure before the file is compared and the directory counted.
    pruebas::SistemaDePrueba sistema;
    sistema.escritor = pruebas::SistemaDePrueba::DiscoQueSeLlena();
    resultado = FalloAlEscribir(dir / "p.ini", "PARAMETROS", "FicheroObtenido", "");
  }
  EXPECT_EQ(resultado, "61 No queda espacio en el disco");
  EXPECT_EQ(LeerFichero(dir / "p.ini"), original);
  // The unfinished temporary file must be gone too, not just the original intact.
  EXPECT_EQ(Ficheros(dir.ruta()), 1);
}

TEST(Perfil, ADiskWithoutRoomForATemporaryFileLeavesTheOriginalWhole) {
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", "[S]\r\nk=1\r\n");
  std::string resultado;
  {
    pruebas::SistemaDePrueba sistema;
    // The temporary file fails for lack of space, not of permission. The rewrite in place is meant
    // for a directory that admits no new file, so here the write has to fail without trying it.
    sistema.SinTemporales("", ENOSPC);
    resultado = FalloAlEscribir(dir / "p.ini", "S", "k", "un valor mas largo");
  }
  EXPECT_EQ(resultado, "61 No queda espacio en el disco");
  EXPECT_EQ(LeerFichero(dir / "p.ini"), "[S]\r\nk=1\r\n");
  EXPECT_EQ(Ficheros(dir.ruta()), 1);
}

// A limit on the size of files makes growing one fail as a full disk does.
TEST(Perfil, InPlaceAWriteWithoutRoomTouchesNoOldByte) {
  pruebas::DirectorioTemporal dir;
  const std::string original = "[S]\r\nk=1\r\nz=2\r\n";
  pruebas::EscribirFichero(dir / "p.ini", original);
  struct rlimit antes {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
  struct rlimit limite = antes;
  // The original is 15 bytes, so the limit is 19. The new value has 24 characters in place of one,
  // which makes a text of 38 bytes: the file cannot grow to hold it.
  limite.rlim_cur = original.size() + 4;
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // call fail with EFBIG, so it must be ignored before the limit is set and restored only once the
  // limit is lifted.
  auto senal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
  std::string resultado;
  {
    pruebas::SistemaDePrueba sistema;
    // Without a temporary file the write works on p.ini itself, where bytes written before the
    // lack of room was noticed would damage the old text.
    sistema.SinTemporales();
    resultado = FalloAlEscribir(dir / "p.ini", "S", "k", "un valor mucho mas largo");
  }
  ::setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, senal);
  EXPECT_NE(resultado, "escrito");
  EXPECT_EQ(LeerFichero(dir / "p.ini"), original);
}

TEST(Perfil, OneReadHoldsTheFileAsItWasAndAnotherReadSeesItsChange) {
  pruebas::DirectorioTemporal dir;
  const std::string p = dir / "p.ini";
  pruebas::EscribirFichero(p, "[S]\r\nk=1\r\n[T]\r\nj=' dos '\r\n");
  // The object is made before the file changes, but its first look-up comes after. The sections
  // and keys are found at that look-up, so they have to come from the text held in the object and
  // not from the file.
  const PerfilLeido leido(p);
  pruebas::EscribirFichero(p, "[S]\r\nk=22\r\n");  // by another program
  EXPECT_EQ(leido.Valor("s", "K", ""), "1");
  EXPECT_EQ(leido.Valor("T", "j", ""), " dos ");
  EXPECT_EQ(leido.Valor("T", "falta", "x"), "x");
  EXPECT_EQ(PerfilLeido(p).Valor("S", "k", ""), "22");
  // LeerPerfil reads the file again, and the new text has no section "T".
  EXPECT_EQ(LeerPerfil(p, "T", "j", "-"), "-");
  // What cannot be read reads as absent, and says why.
  std::string motivo;
  // A missing file passes, since a write could create it; a folder does not.
  EXPECT_TRUE(PerfilLeido(dir / "falta.ini").Comprobar(motivo));
  const PerfilLeido carpeta(dir.ruta());
  EXPECT_EQ(carpeta.Valor("S", "k", "d"), "d");
  EXPECT_FALSE(carpeta.Comprobar(motivo));
  EXPECT_EQ(motivo, "No se puede leer el fichero '" + dir.ruta() +
                        "': no es un fichero regular sino una carpeta");
}

TEST(Perfil, AWriteAfterAReadTakesTheFileAsItIsNow) {
  pruebas::DirectorioTemporal dir;
  const std::string p = dir / "p.ini";
  pruebas::EscribirFichero(p, "[S]\r\nk=1\r\n");
  EXPECT_EQ(LeerPerfil(p, "S", "k", ""), "1");
  // The key added here comes after the read. A write that started from the text read earlier would
  // drop it.
  pruebas::EscribirFichero(p, "[S]\r\nk=1\r\notra=de otro\r\n");
  ASSERT_TRUE(EscribirPerfil(p, "S", "k", "2"));
  EXPECT_EQ(LeerFichero(p), "[S]\r\nk=2\r\notra=de otro\r\n");
  // The bytes it wrote are what the file reads as, until it changes.
  EXPECT_EQ(LeerPerfil(p, "S", "otra", ""), "de otro");
  pruebas::EscribirFichero(p, "[S]\r\nk=3\r\n");
  EXPECT_EQ(LeerPerfil(p, "S", "k", ""), "3");
  // The same check after a write of our own: starting from the text that write left would bring
  // back "k=2" and "otra".
  ASSERT_TRUE(EscribirPerfil(p, "S", "j", "4"));
  EXPECT_EQ(LeerFichero(p), "[S]\r\nk=3\r\nj=4\r\n");
}

// The file the run holds locked is read through the lock's descriptor: from
// its first byte at every read, as it is now, and by its name again once
// the name is another file's.
TEST(Perfil, TheLockedFileReadsAsItIsNowThroughItsLock) {
  pruebas::DirectorioTemporal dir;
  const std::string p = dir / "p.ini";
  pruebas::EscribirFichero(p, "[S]\r\nk=1\r\n");
  ASSERT_TRUE(TomarCerrojoDeFichero(p, std::chrono::milliseconds(0)));
  // Releases the lock when the test's scope ends, including when an ASSERT returns early, so that
  // the lock does not reach the next test.
  struct Soltar {
    ~Soltar() { SoltarCerrojoDeFichero(); }
  } soltar;
  EXPECT_EQ(LeerPerfil(p, "S", "k", ""), "1");
  // The repeat is deliberate: the lock's descriptor stays open between reads, so a read that went
  // on from where the last one stopped would find no bytes and give "".
  EXPECT_EQ(LeerPerfil(p, "S", "k", ""), "1");
  pruebas::EscribirFichero(p, "[S]\r\nk=22\r\n");  // the same file, written over
  EXPECT_EQ(LeerPerfil(p, "S", "k", ""), "22");
  // A replacement puts a different file under the name. If the lock stayed with the old one, the
  // read of "j" below could not rely on the locked descriptor.
  ASSERT_TRUE(EscribirPerfil(p, "S", "j", "3"));  // replaced; the lock goes with it
  EXPECT_EQ(LeerFichero(p), "[S]\r\nk=22\r\nj=3\r\n");
  EXPECT_EQ(LeerPerfil(p, "S", "j", ""), "3");
  {
    pruebas::SistemaDePrueba sistema;
    // A failure while reading must come out as the reason in ComprobarPerfil, with the system's
    // own description of it.
    sistema.Fallar("leer", EIO);
    std::string motivo;
    EXPECT_FALSE(ComprobarPerfil(p, motivo));
    EXPECT_NE(motivo.find(DescripcionSistema(EIO)), std::string::npos) << motivo;
  }
  // Another program puts another file under the name.
  pruebas::EscribirFichero(dir / "otro.ini", "[S]\r\nk=4\r\n");
  // The rename leaves the locked descriptor on the earlier file, whose "k" is still 22. Getting 4
  // shows that the read noticed the name no longer leads there.
  fs::rename(dir / "otro.ini", p);
  EXPECT_EQ(LeerPerfil(p, "S", "k", ""), "4");
}

TEST(Perfil, WhereNoFileCanBeMadeBesideItTheFileIsRewrittenInPlace) {
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", "[S]\r\nk=un valor largo\r\nz=1\r\n");
  // The inode number tells the two ways of writing apart: a rewrite in place keeps it, while a
  // replacement by a temporary file brings another.
  struct stat antes {};
  ::stat((dir / "p.ini").c_str(), &antes);
  bool escrito = false;
  bool creado = false;
  {
    pruebas::SistemaDePrueba sistema;
    sistema.SinTemporales();
    escrito = EscribirPerfil(dir / "p.ini", "S", "k", "v");
    // For a file that does not exist yet there is nothing to rewrite, and it must still be created
    // when no temporary file can be made.
    creado = EscribirPerfil(dir / "q.ini", "S", "k", "v");
  }
  EXPECT_TRUE(escrito);
  EXPECT_TRUE(creado);
  EXPECT_EQ(LeerFichero(dir / "p.ini"), "[S]\r\nk=v\r\nz=1\r\n");
  EXPECT_EQ(LeerFichero(dir / "q.ini"), "[S]\r\nk=v\r\n");
  struct stat despues {};
  ::stat((dir / "p.ini").c_str(), &despues);
  EXPECT_EQ(antes.st_ino, despues.st_ino);
}

// In place, the text is rewritten in an order that keeps its lines whole,
// and the file ends as the new text alone: no padding and no NUL bytes are
// left, however many rewrites follow one another (a clear, a publication, a
// clear again), and NUL bytes an earlier version left at the end go.
TEST(Perfil, InPlaceRewritesLeaveTheTextAloneWithoutPaddingOrNulBytes) {
  pruebas::DirectorioTemporal dir;
  const std::string p = dir / "p.ini";
  const std::string cabeza = "[PARAMETROS]\r\nIDIOMA=C\r\nFicheroObtenido=";
  const std::string cola = "\r\nFicheroSalidaBAK=/t/salida.bak\r\n";
  // The file starts with three NUL bytes at its end, and the first write must already remove them.
  pruebas::EscribirFichero(p, cabeza + "/un/resultado/anterior.txt" + cola + "\0\0\0"s);
  pruebas::SistemaDePrueba sistema;
  sistema.SinTemporales();
  // The order makes the text shrink, grow, shrink and grow again, so that leftovers of a longer
  // text would show after a shorter one. The second "/r" writes what is already there and must
  // also succeed.
  for (const char* valor : {"", "/un/resultado/mucho/mas/largo.txt", "", "/r", "/r"}) {
    SCOPED_TRACE(valor);
    ASSERT_TRUE(EscribirPerfil(p, "PARAMETROS", "FicheroObtenido", valor));
    EXPECT_EQ(LeerFichero(p), cabeza + valor + cola);
  }
  // The text shrinks from 8 bytes to 7, and its last line must stay without a break, since nothing
  // is added to it.
  pruebas::EscribirFichero(p, "[S]\r\nk=1");  // no line break at the end
  ASSERT_TRUE(EscribirPerfil(p, "S", "k", ""));
  EXPECT_EQ(LeerFichero(p), "[S]\r\nk=");
}

// A rewrite in place that fails at any step once it has touched the file
// puts the old text back, so that the caller never finds a value it was
// told was not written, nor padding or NUL bytes; one that fails before
// (no room for a longer text) touches nothing.
TEST(Perfil, InPlaceARewriteThatFailsAtAnyStepLeavesTheFileAsItWas) {
  pruebas::DirectorioTemporal dir;
  const std::string p = dir / "p.ini";
  const std::string original =
      "[PARAMETROS]\r\nIDIOMA=C\r\nFicheroObtenido=/antes.txt\r\nFicheroSalidaBAK=/t/s.bak\r\n";
  // The old value has 10 characters. The longer one has 27, so the text grows by 17 bytes and room
  // must be reserved first; the empty one makes it shrink by 10, and the file must be cut. That is
  // why "reservar" is paired with the longer value and "truncar" with the empty one.
  struct Caso {
    const char* paso;  // the operation that fails, the first time it is called
    int error;
    const char* valor;  // longer or shorter than the old one
    const char* fallo;
  } casos[] = {
      {"escribir", EIO, "/un/resultado/mas/largo.txt", "57 Error de E/S en el dispositivo"},
      {"sync", EIO, "/un/resultado/mas/largo.txt", "57 Error de E/S en el dispositivo"},
      {"cerrar", EIO, "/un/resultado/mas/largo.txt", "57 Error de E/S en el dispositivo"},
      {"reservar", ENOSPC, "/un/resultado/mas/largo.txt", "61 No queda espacio en el disco"},
      {"escribir", ENOSPC, "", "61 No queda espacio en el disco"},
      {"sync", EIO, "", "57 Error de E/S en el dispositivo"},
      {"truncar", EIO, "", "57 Error de E/S en el dispositivo"},
      {"cerrar", EIO, "", "57 Error de E/S en el dispositivo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.paso) + " '" + c.valor + "'");
    // Puts the original back before the failure is armed, so that the set-up does not use it up
    // and each case starts from the same bytes.
    pruebas::EscribirFichero(p, original);
    pruebas::SistemaDePrueba sistema;
    sistema.SinTemporales();
    // The failure happens once. The calls that restore the old text use the same operations, and
    // they could not succeed if it went on.
    sistema.Fallar(c.paso, c.error, 1);
    EXPECT_EQ(FalloAlEscribir(p, "PARAMETROS", "FicheroObtenido", c.valor), c.fallo);
    EXPECT_EQ(LeerFichero(p), original);
  }
  // A write that lands half-way and then fails: the half is written over.
  pruebas::EscribirFichero(p, original);
  {
    pruebas::SistemaDePrueba sistema;
    sistema.SinTemporales();
    int llamadas = 0;
    // The first call writes half of its bytes and reports that count, a short write that the
    // caller has to continue. The second fails as a full disk does, with errno set and -1
    // returned. Later calls write everything, which lets the old text be put back over the half
    // already on disk.
    sistema.escritor = [&](int fd, const char* datos, std::size_t n) -> ssize_t {
      if (++llamadas == 2) {
        errno = ENOSPC;
        return -1;
      }
      return ::write(fd, datos, llamadas == 1 ? n / 2 : n);
    };
    EXPECT_EQ(FalloAlEscribir(p, "PARAMETROS", "FicheroObtenido", "/otro/resultado/mas/largo"),
              "61 No queda espacio en el disco");
  }
  EXPECT_EQ(LeerFichero(p), original);
}

}  // namespace
}  // namespace tarvo
