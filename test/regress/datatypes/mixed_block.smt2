; A codatatype whose values hold lists of its values: the inductive list
; between a value and its back-reference is no level of its own, and a path
; through the codatatype may lead back to where it started.
; COMMAND-LINE: --check-models --dt-nested-rec
; EXPECT: sat
; EXPECT: ((x (node ((as lcons (Lst T)) cbv_T_0 (as lnil (Lst T))))) (y (node ((as lcons (Lst T)) cbv_T_0 (as lnil (Lst T))))))
; EXPECT: unsat
(set-logic QF_DT)
(set-option :produce-models true)
(declare-datatypes ((Lst 1)) ((par (X) ((lnil) (lcons (hd X) (tl (Lst X)))))))
(declare-codatatypes ((T 0)) (((node (kids (Lst T))))))
(declare-const x T)
(declare-const y T)
(assert (= x (node (lcons x (as lnil (Lst T))))))
(assert (= y (node (lcons y (as lnil (Lst T))))))
(check-sat)
(get-value (x y))
(assert (distinct x y))
(check-sat)
