; COMMAND-LINE: --sort-inference
; EXPECT: unsat
; The argument class of f never meets the Boolean type's own class: it
; must keep the Boolean type, since a fresh sort could hold three values.
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (Bool) U)
(declare-const p Bool)
(declare-const q Bool)
(declare-const r Bool)
(assert (distinct (f p) (f q) (f r)))
(check-sat)
