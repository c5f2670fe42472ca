; Different arrays: the witness index tells them apart in the model.
; COMMAND-LINE: --produce-models
; EXPECT: sat
; EXPECT: (((= (select a i) (select b i)) true))
(set-logic QF_AX)
(declare-sort Index 0)
(declare-sort Element 0)
(declare-const a (Array Index Element))
(declare-const b (Array Index Element))
(declare-const i Index)
(assert (= (select a i) (select b i)))
(assert (not (= a b)))
(check-sat)
(get-value ((= (select a i) (select b i))))
