; --NAME=help lists the values of a mode and ends without an error.
; COMMAND-LINE: --decision=help
; STDOUT-CONTAINS: Available modes for --decision are:
; STDOUT-CONTAINS: + justification
(check-sat)
