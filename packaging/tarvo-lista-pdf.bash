# bash completion for tarvo-lista-pdf: its options anywhere before `--`,
# then the parameter file and the PDF.
_tarvo_lista_pdf() {
  local cur=${COMP_WORDS[COMP_CWORD]} i fin=0
  COMPREPLY=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} == -- ]] && fin=1
  done
  if [[ $fin -eq 0 && $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '--estados --anterior --todas --empresa --nif --ejercicio --cierre --help --version --' -- "$cur")
    return
  fi
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  compopt -o filenames 2>/dev/null
}
complete -F _tarvo_lista_pdf tarvo-lista-pdf
