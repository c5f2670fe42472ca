; COMMAND-LINE: --sort-inference --uf-ss-fair-monotone
; EXPECT: unsat
; a, b, c and g's range form one class of U, d and e another: the classes
; become different sorts and the answer stays.
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun g (U) U)
(declare-const a U)
(declare-const b U)
(declare-const c U)
(declare-const d U)
(declare-const e U)
(assert (= (g a) b))
(assert (= (g b) c))
(assert (not (= d e)))
(assert (= a c))
(assert (not (= (g (g a)) (g a))))
(assert (= (g a) a))
(check-sat)
