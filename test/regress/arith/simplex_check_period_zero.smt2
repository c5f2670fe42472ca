; A check period of 0 still pivots: the variable-order rounds of the
; default procedure end.
; COMMAND-LINE: --simplex-check-period=0 {dir}/pivot_charges.smt2
; EXPECT: sat
