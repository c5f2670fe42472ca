; A mistake on the command line is one line naming it.
; COMMAND-LINE: --no-such-option=1
; EXIT: 1
; EXPECT-STDERR: tovra: unknown option '--no-such-option'
(check-sat)
