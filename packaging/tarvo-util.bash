# bash completion for tarvo-util: the subcommands, then the parameter file
# (for casos its action first), then the file exportar and importar take.
_tarvo_util() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  COMPREPLY=()
  if [[ $COMP_CWORD -eq 1 ]]; then
    mapfile -t COMPREPLY < <(compgen -W 'explicar revisar cuenta comprobar estados historial exportar importar casos --help --version' -- "$cur")
    return
  fi
  local opciones='--help --'
  case ${COMP_WORDS[1]} in
    explicar | revisar | cuenta | comprobar | estados | historial | exportar | casos) ;;
    importar) opciones='--prueba --help --' ;;
    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$opciones" -- "$cur")
    return
  fi
  # The parameter file is the first word after the subcommand that is no
  # option (after casos, the second: the first is its action).
  local i palabras=0
  for ((i = 2; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} == -* ]] || ((palabras++))
  done
  if [[ ${COMP_WORDS[1]} == casos ]]; then
    if [[ $palabras -eq 0 ]]; then
      mapfile -t COMPREPLY < <(compgen -W 'guardar comprobar aceptar' -- "$cur")
      return
    fi
    ((palabras--))
  fi
  case ${COMP_WORDS[1]} in
    estados | exportar | importar) [[ $palabras -le 1 ]] || return ;;
    *) [[ $palabras -eq 0 ]] || return ;;
  esac
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  compopt -o filenames 2>/dev/null
}
complete -F _tarvo_util tarvo-util
