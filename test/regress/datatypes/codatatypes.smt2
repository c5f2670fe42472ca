; Codatatype values may be cyclic; equal infinite values are one value.
; t = c(e, t, u) and u = c(e, t, t) are one infinite tree although t comes
; back to itself at once and u only through t.
; COMMAND-LINE: --check-models
; EXPECT: unsat
; EXPECT: sat
; EXPECT: ((t (c true cbv_T_0 cbv_T_0)) (u (c true cbv_T_0 cbv_T_0)))
(set-logic QF_DT)
(set-option :produce-models true)
(declare-codatatypes ((T 0)) (((c (hd Bool) (l T) (r T)))))
(declare-const t T)
(declare-const u T)
(declare-const e Bool)
(assert (= t (c e t u)))
(assert (= u (c e t t)))
(push 1)
(assert (distinct t u))
(check-sat)
(pop 1)
(check-sat)
(get-value (t u))
