# bash completion for tarvo: its options, then the parameter file (the whole
# command line is that one path).
_tarvo() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  COMPREPLY=()
  if [[ $COMP_CWORD -eq 1 && $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '--help --version -h -V --' -- "$cur")
    return
  fi
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  compopt -o filenames 2>/dev/null
}
complete -F _tarvo tarvo
