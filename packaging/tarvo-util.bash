# bash completion for tarvo-util: the subcommands, then the parameter file.
_tarvo_util() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  COMPREPLY=()
  if [[ $COMP_CWORD -eq 1 ]]; then
    mapfile -t COMPREPLY < <(compgen -W 'explicar revisar cuenta comprobar estados --help --version' -- "$cur")
    return
  fi
  case ${COMP_WORDS[1]} in
    explicar | revisar | cuenta | comprobar | estados) ;;
    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '--help --' -- "$cur")
    return
  fi
  # The parameter file is the first word after the subcommand that is no option.
  local i palabras=0
  for ((i = 2; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} == -* ]] || ((palabras++))
  done
  if [[ $palabras -eq 0 || (${COMP_WORDS[1]} == estados && $palabras -eq 1) ]]; then
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    compopt -o filenames 2>/dev/null
  fi
}
complete -F _tarvo_util tarvo-util
