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
            COMPREPLY=($(compgen -W "to-text to-binary convert check show render -h --help --version" -- "$cur"))
            return ;;
        to-text | to-binary) options="-r --recursive --skip-converted $output --bare --codepage --unicode $run" ;;
        convert) options="-r --recursive $output --bare --codepage --unicode $run" ;;
        check) options="-r --recursive --bare --codepage --unicode $run" ;;
        show) options="--codepage -h --help" ;;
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
