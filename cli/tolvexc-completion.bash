# Bash completion of tolvexc: its subcommands, the options of each, the code
# pages, and file names for inputs and outputs. Installed as
# share/bash-completion/completions/tolvexc.

_tolvexc()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local subcommand="" word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD - 1}"; do
        if [[ $word != -* ]]; then
            subcommand=$word
            break
        fi
    done

    local run="-j --jobs -q --quiet -v --verbose -h --help"
    local output="-o --output --out-dir --in-place"
    local options
    case $subcommand in
        "")
            COMPREPLY=($(compgen -W "to-text to-binary to-json convert check show merge diff render -h --help --version" -- "$cur"))
            return ;;
        to-text) options="-r --recursive --skip-converted $output --bare --codepage --unicode --utf8 $run" ;;
        to-binary | to-json) options="-r --recursive --skip-converted $output --bare --codepage --unicode $run" ;;
        convert) options="-r --recursive $output --bare --codepage --unicode --utf8 $run" ;;
        check) options="-r --recursive --bare --codepage --unicode $run" ;;
        show) options="--codepage --utf8 -h --help" ;;
        merge) options="-o --output --diff3 --codepage --unicode -h --help" ;;
        diff) options="--codepage --unicode -h --help" ;;
        render) options="-r --recursive -o --output --out-dir --dpi --hide-nonvisual --show-hidden --codepage --unicode $run" ;;
        *) return ;;
    esac

    case $prev in
        --codepage)
            COMPREPLY=($(compgen -W "932 936 949 950 0" -- "$cur"))
            return ;;
        -j | --jobs | --dpi)
            return ;;
        --out-dir)
            COMPREPLY=($(compgen -d -- "$cur"))
            return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}

complete -o filenames -F _tolvexc tolvexc
