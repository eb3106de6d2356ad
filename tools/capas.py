#!/usr/bin/env python3
"""Checks that every #include "..." of the tree keeps to the layers of
src/capas.txt: from a folder only to itself or to a folder of a lower layer,
never to a peer of its own layer, and no cycle between folders.

    tools/capas.py [--raiz DIR]

Scans the .cpp and .h files of src/, fuzz/, bench/ and data/tests/ under DIR
(by default the checkout the script is in). An include is looked for beside
the including file, then under src/; one found in neither place is an error,
so a misspelt include cannot slip past. Prints every fault and exits 1, or
exits 0 in silence.
"""
import argparse
import os
import re
import sys

CARPETAS = ["src", "fuzz", "bench", "data/tests"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
PRUEBAS = "src/testing"


def es_prueba(nombre):
    return nombre.endswith("_test.cpp") or (nombre.startswith("Pruebas") and nombre.endswith(".h"))


def leer_capas(fichero):
    capa_de = {}
    with open(fichero, encoding="utf-8") as f:
        nivel = 0
        for numero, linea in enumerate(f, 1):
            linea = linea.split("#", 1)[0].split()
            if not linea:
                continue
            for carpeta in linea:
                if carpeta in capa_de:
                    raise SystemExit(f"capas: {fichero}:{numero}: {carpeta} está dos veces")
                capa_de[carpeta] = nivel
            nivel += 1
    return capa_de


def fuentes(raiz):
    for base in CARPETAS:
        for dir_, subdirs, ficheros in os.walk(os.path.join(raiz, base)):
            subdirs.sort()
            for nombre in sorted(ficheros):
                if nombre.endswith((".cpp", ".h")):
                    yield os.path.relpath(os.path.join(dir_, nombre), raiz)


def resolver(raiz, fichero, incluido):
    for base in (os.path.dirname(fichero), "src"):
        ruta = os.path.normpath(os.path.join(base, incluido))
        if os.path.isfile(os.path.join(raiz, ruta)):
            return ruta
    return None


def ciclo(aristas):
    """A cycle of the folder graph as a list of its nodes, or None."""
    estado = {}
    pila = []

    def visitar(nodo):
        estado[nodo] = 1
        pila.append(nodo)
        for siguiente in sorted(aristas.get(nodo, ())):
            if estado.get(siguiente) == 1:
                return pila[pila.index(siguiente):] + [siguiente]
            if siguiente not in estado:
                encontrado = visitar(siguiente)
                if encontrado:
                    return encontrado
        pila.pop()
        estado[nodo] = 2
        return None

    for nodo in sorted(aristas):
        if nodo not in estado:
            encontrado = visitar(nodo)
            if encontrado:
                return encontrado
    return None


def comprobar(raiz):
    fichero_capas = os.path.join(raiz, "src", "capas.txt")
    capa_de = leer_capas(fichero_capas)
    fallos = []
    # The tests of a folder are a node of their own: they may include the
    # test aids, which include the folders below them.
    aristas = {}
    vistas = set()
    for fichero in fuentes(raiz):
        carpeta = os.path.dirname(fichero)
        vistas.add(carpeta)
        if carpeta not in capa_de:
            fallos.append(f"{fichero}: la carpeta {carpeta} no está en src/capas.txt")
            continue
        prueba = es_prueba(os.path.basename(fichero))
        nodo = carpeta + (" (pruebas)" if prueba else "")
        with open(os.path.join(raiz, fichero), encoding="utf-8", errors="replace") as f:
            for numero, linea in enumerate(f, 1):
                m = INCLUDE.match(linea)
                if not m:
                    continue
                incluido = m.group(1)
                ruta = resolver(raiz, fichero, incluido)
                donde = f"{fichero}:{numero}: #include \"{incluido}\""
                if ruta is None:
                    fallos.append(f"{donde}: no se encuentra ni junto al fichero ni en src/")
                    continue
                destino = os.path.dirname(ruta)
                destino_nodo = destino + (" (pruebas)" if es_prueba(os.path.basename(ruta)) else "")
                if destino_nodo != nodo:
                    aristas.setdefault(nodo, set()).add(destino_nodo)
                if destino == carpeta or (prueba and destino == PRUEBAS):
                    continue
                if destino not in capa_de:
                    fallos.append(f"{donde}: la carpeta {destino} no está en src/capas.txt")
                elif capa_de[destino] > capa_de[carpeta]:
                    fallos.append(f"{donde}: {carpeta} no puede incluir de {destino}, "
                                  "que está en una capa superior")
                elif capa_de[destino] == capa_de[carpeta]:
                    fallos.append(f"{donde}: {carpeta} y {destino} son de la misma capa")
    for carpeta in sorted(set(capa_de) - vistas):
        fallos.append(f"src/capas.txt: la carpeta {carpeta} no tiene fuentes")
    encontrado = ciclo(aristas)
    if encontrado:
        fallos.append("ciclo entre carpetas: " + " -> ".join(encontrado))
    return fallos


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    argumentos.add_argument("--raiz", default=os.path.join(os.path.dirname(__file__), ".."))
    raiz = os.path.abspath(argumentos.parse_args().raiz)
    fallos = comprobar(raiz)
    for fallo in fallos:
        print("capas: " + fallo, file=sys.stderr)
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
