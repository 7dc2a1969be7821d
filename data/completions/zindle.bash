# bash completion for zindle: one command and its options.
_zindle() {
    local cur="${COMP_WORDS[COMP_CWORD]}"
    local commands="play status update reinstall remove verify"
    local options="--verbose --yes --repair --help --version -v -y -h"
    local word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case "$word" in
            play | status | update | reinstall | remove | verify) commands="" ;;
        esac
    done
    # The words hold no spaces, so splitting compgen's lines is safe.
    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    else
        COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    fi
}
complete -F _zindle zindle
