# The manual page's examples: each command on a line of its own, unfilled (not
# wrapped, not hyphenated), so that it copies and pastes as it stands.
/^\.SH EXAMPLES/,/^\.SH /{
    /^drainage\\-laterals\\-cli /{
        i\
.nf
        a\
.fi
    }
}
